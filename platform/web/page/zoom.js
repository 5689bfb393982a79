// The picture zoomed and moved by two fingers, as a phone's own zoom would,
// but within the picture's frame only: the page keeps its place, and the
// picture's pixels stay where a finger points (pointer.js reads the place
// of a touch from the picture as it is shown).

const largest = 4;  // times the picture's size in the page

const middle = (a, b) => [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2];
const apart = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

export class PictureZoom {
  constructor(canvas) {
    this.canvas = canvas;
    this.frame = canvas.parentElement;
    this.scale = 1;
    this.x = 0;  // CSS pixels the picture's corner lies left and above the frame's
    this.y = 0;
    this.from = null;  // the zoom and the fingers where the pinch began
  }

  // Two fingers down, at those places of the page (client coordinates).
  begin(a, b) {
    this.from = {scale: this.scale, x: this.x, y: this.y, middle: middle(a, b), apart: Math.max(1, apart(a, b))};
  }

  // The fingers now there: the picture grows as they part, and the point of
  // the picture that was between them stays between them.
  move(a, b) {
    const f = this.from;
    if (!f) return;
    const scale = Math.min(largest, Math.max(1, f.scale * apart(a, b) / f.apart));
    const box = this.frame.getBoundingClientRect();
    const now = middle(a, b);
    const pictureX = (f.middle[0] - box.left - f.x) / f.scale, pictureY = (f.middle[1] - box.top - f.y) / f.scale;
    // The picture always covers its frame.
    this.x = Math.min(0, Math.max(box.width * (1 - scale), now[0] - box.left - pictureX * scale));
    this.y = Math.min(0, Math.max(box.height * (1 - scale), now[1] - box.top - pictureY * scale));
    this.scale = scale;
    this.show();
  }

  end() { this.from = null; }

  // Back to the picture as the page lays it out.
  reset() {
    this.from = null;
    this.scale = 1;
    this.x = this.y = 0;
    this.show();
  }

  show() {
    this.canvas.style.transform = this.scale === 1 ? '' : `translate(${this.x}px, ${this.y}px) scale(${this.scale})`;
  }
}
