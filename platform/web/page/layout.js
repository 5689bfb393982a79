// The picture's place in the page: as large as the window shows it whole,
// with the keys, notes and files beside it where they have room, else under
// it, where the page scrolls to them; the panel never makes the picture
// smaller.
import {screenHeight, screenWidth} from './webhost.js';

// The least width the panel beside the picture keeps, in CSS pixels.
const besideWidth = 240;

// The picture's scale within width x height CSS pixels: the largest whole
// scale in device pixels, so that a picture pixel is a block of screen
// pixels; where even one CSS pixel a pixel does not fit, scaled down to fit,
// still crisp.
export function pictureScale(width, height, ratio = devicePixelRatio || 1) {
  if (width >= screenWidth && height >= screenHeight)
    return Math.floor(Math.min(width * ratio / screenWidth, height * ratio / screenHeight)) / ratio;
  return Math.max(0, Math.min(width / screenWidth, height / screenHeight));
}

export class PageLayout {
  // onFit() is told when the picture takes a new size.
  constructor(canvas, onFit = () => {}) {
    this.canvas = canvas;
    this.onFit = onFit;
    addEventListener('resize', () => this.fit());
    document.addEventListener('fullscreenchange', () => this.fit());
  }

  fit() {
    // The layout viewport's size: a phone's window grows with what overflows it.
    const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
    const scale = pictureScale(width, height);
    document.body.classList.toggle('beside', width - screenWidth * scale >= besideWidth);
    document.body.classList.add('fitted');
    // Laid out again as it was, the picture keeps its zoom.
    const shown = [width, height, scale].join();
    if (shown === this.shown) return;
    this.shown = shown;
    this.canvas.style.width = screenWidth * scale + 'px';
    this.canvas.style.height = screenHeight * scale + 'px';
    this.onFit();
  }
}
