// The page's pointer events as the mouse driver's buttons, for the program
// in front. A mouse is what it is. A finger or a pen is the left button; a
// long press that does not move is the right one, and so is every touch
// while the strip's "Empty" key is down, so that a touch paints, empties
// and drags as the mouse does. A touch presses nothing until it moves or
// lifts, the button then the one its wait made it. Two fingers zoom and
// move the picture (zoom.js) and press nothing, a second finger anywhere
// on the page ends the first one's touch, and a touch that comes while a
// finger rests elsewhere on the page presses nothing.
import {screenHeight, screenWidth} from './webhost.js';

// The driver's button bits, which a mouse's pointer events use as well.
const pointerButtons = {left: 1, right: 2, middle: 4};
const anyButton = pointerButtons.left | pointerButtons.right | pointerButtons.middle;
const longPressMs = 500;
const stillWithin = 6;  // CSS pixels a finger may wander and still be still

export class PointerInput {
  constructor(host, zoom) {
    this.host = host;
    this.canvas = host.canvas;
    this.zoom = zoom;
    this.touch = null;        // the finger or pen in contact, if any
    this.pinch = null;        // the fingers of a zoom, by pointer id, while there is one
    this.emptying = false;    // the strip's "Empty" key is down
    this.lastKind = 'mouse';  // what the user last pointed with
    this.elsewhere = new Set();  // the fingers down on the page beside the picture
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'])
      this.canvas.addEventListener(type, (e) => this.handle(e));
    document.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'touch' || e.target === this.canvas) return;
      this.elsewhere.add(e.pointerId);
      if (this.touch) this.letGo(this.touch);
    }, true);
    for (const type of ['pointerup', 'pointercancel'])
      document.addEventListener(type, (e) => this.elsewhere.delete(e.pointerId), true);
  }

  // The place of the event in picture pixels.
  place(e) {
    const r = this.canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * screenWidth / r.width),
      Math.floor((e.clientY - r.top) * screenHeight / r.height)];
  }

  send(x, y, buttons) {
    const module = this.host.front();
    if (module) module._web_pointer(x, y, buttons);
  }

  handle(e) {
    e.preventDefault();
    if (e.type === 'pointerdown') {
      this.lastKind = e.pointerType;
      // Moves and the release past the canvas's edge still belong to the drag.
      this.canvas.setPointerCapture(e.pointerId);
    }
    // The browser gives moves once a frame; the ones between still count,
    // or a quick stroke would paint every other cell.
    const events = e.type === 'pointermove' && e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    for (const each of events.length ? events : [e]) {
      if (e.pointerType === 'mouse') this.send(...this.place(each), each.buttons & anyButton);
      else this.contact(each, e.type);
    }
  }

  contact(e, type) {
    if (this.pinch) return this.pinching(e, type);
    const t = this.touch;
    if (type === 'pointerdown') {
      if (t) return this.secondFinger(e);
      if (this.elsewhere.size === 0) this.begin(e);
    } else if (!t) {
      // A pen above the screen moves the pointer.
      if (type === 'pointermove' && e.pointerType === 'pen') this.send(...this.place(e), 0);
    } else if (!t.ids.includes(e.pointerId)) {
      // A finger that came while another drew.
    } else if (type === 'pointermove') {
      this.moved(t, e);
    } else {
      this.end(t, e, type);
    }
  }

  begin(e) {
    const [x, y] = this.place(e);
    const t = {ids: [e.pointerId], x, y, clientX: e.clientX, clientY: e.clientY, buttons: 0, timer: null, later: null};
    this.touch = t;
    this.send(x, y, 0);
    if (this.rightAtOnce(e)) return this.press(t, pointerButtons.right);
    t.timer = setTimeout(() => { t.long = true; }, longPressMs);
  }

  // The button a touch presses once it moves or lifts.
  buttonOf(t) { return t.long ? pointerButtons.right : pointerButtons.left; }

  press(t, buttons) {
    clearTimeout(t.timer);
    t.timer = null;
    t.buttons = buttons;
    this.send(t.x, t.y, buttons);
  }

  // A pen's barrel button or its eraser, or any touch while "Empty" is
  // down, is the right button at once.
  rightAtOnce(e) {
    return this.emptying || (e.pointerType === 'pen' && (e.buttons & (2 | 32)) !== 0);
  }

  // A second finger makes the touch a zoom: what the first one began is
  // let go where it is, and a touch that pressed nothing yet presses nothing.
  secondFinger(e) {
    const t = this.touch;
    this.letGo(t);
    this.pinch = new Map([[t.ids[0], [t.clientX, t.clientY]], [e.pointerId, [e.clientX, e.clientY]]]);
    this.zoom.begin(...this.pinch.values());
  }

  letGo(t) {
    clearTimeout(t.timer);
    if (t.later) this.catchUp(t);
    if (t.buttons) this.send(t.x, t.y, 0);
    this.touch = null;
  }

  // The zoom's fingers move it; once one lifts the rest only end it, and a
  // finger that comes meanwhile joins them.
  pinching(e, type) {
    const fingers = this.pinch;
    if (type === 'pointerdown') {
      fingers.set(e.pointerId, [e.clientX, e.clientY]);
    } else if (!fingers.has(e.pointerId)) {
      // A pen above the screen, say.
    } else if (type === 'pointermove') {
      fingers.set(e.pointerId, [e.clientX, e.clientY]);
      if (fingers.size === 2) this.zoom.move(...fingers.values());
    } else {
      fingers.delete(e.pointerId);
      this.zoom.end();
      if (fingers.size === 0) this.pinch = null;
    }
  }

  moved(t, e) {
    if (e.pointerId !== t.ids[0]) return;
    const [x, y] = this.place(e);
    if (t.buttons === 0) {
      if (Math.hypot(e.clientX - t.clientX, e.clientY - t.clientY) <= stillWithin) return;
      // A press alone paints no cell; a drag paints where it moves, and the
      // driver makes all the moves it has not yet given one. So a pixel
      // towards the finger first, alone, within the cell it went down in
      // (unless on its very edge), and the rest once the program took it:
      // the stroke paints from that cell on, as a mouse's does.
      this.press(t, this.buttonOf(t));
      const sign = (d) => (d > 0 ? 1 : d < 0 ? -1 : 0);
      this.send(t.x + sign(x - t.x), t.y + sign(y - t.y), t.buttons);
      t.later = requestAnimationFrame(() => this.catchUp(t));
    }
    [t.x, t.y] = [x, y];
    if (!t.later) this.send(t.x, t.y, t.buttons);
  }

  catchUp(t) {
    cancelAnimationFrame(t.later);
    t.later = null;
    this.send(t.x, t.y, t.buttons);
  }

  // Lifting any finger of the touch ends it; a touch that never pressed
  // was a tap.
  end(t, e, type) {
    if (t.buttons === 0) this.press(t, this.buttonOf(t));
    if (t.later) this.catchUp(t);
    if (e.pointerId === t.ids[0] && type === 'pointerup') [t.x, t.y] = this.place(e);
    this.send(t.x, t.y, 0);
    this.touch = null;
  }
}
