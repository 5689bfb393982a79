// The keys where a device has no keyboard: a strip of the keys the
// programs need under the picture, and a field that holds the device's own
// keyboard open while a text field of the program has the focus. What that
// keyboard types goes to the program by the same rule as a typed key.

// The strip's keys: their labels, the place a keyboard event gives them
// (which is their name too: none of them types anything), and the key held
// with it: Ctrl for the editor's Undo and Redo.
const stripKeys = [
  ['F9', 'F9'], ['F10', 'F10'], ['F12', 'F12'], ['Esc', 'Escape'], ['Enter', 'Enter'], ['Backspace', 'Backspace'],
  ['Delete', 'Delete'], ['Insert', 'Insert'], ['Home', 'Home'], ['End', 'End'], ['\u2190', 'ArrowLeft'],
  ['\u2192', 'ArrowRight'], ['\u2191', 'ArrowUp'], ['\u2193', 'ArrowDown'],
  ['Undo', 'KeyZ', 'ctrl'], ['Redo', 'KeyY', 'ctrl'],
];
// The editor's drawing tools, in a row of their own: flips, the turn and
// the shifts are their letter or arrow with Shift; the tools their letter.
const toolKeys = [
  ['Flip \u2194', 'KeyH', 'shift', 'Flip left-right'], ['Flip \u2195', 'KeyV', 'shift', 'Flip top-bottom'],
  ['Turn \u21bb', 'KeyR', 'shift', 'Turn clockwise'],
  ['Shift \u2190', 'ArrowLeft', 'shift', 'Shift left'], ['Shift \u2192', 'ArrowRight', 'shift', 'Shift right'],
  ['Shift \u2191', 'ArrowUp', 'shift', 'Shift up'], ['Shift \u2193', 'ArrowDown', 'shift', 'Shift down'],
  ['Mirror', 'KeyM'], ['Fill', 'KeyG'], ['Pen', 'KeyB'], ['Pick', 'KeyI'],
];
// What the device's keyboard does besides typing characters.
const editingKeys = {
  deleteContentBackward: 'Backspace', deleteContentForward: 'Delete',
  insertLineBreak: 'Enter', insertParagraph: 'Enter',
};

// What the arrows are called, for whoever cannot see them.
const spoken = {ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down'};

export class KeyStrip {
  // frame: the picture's, where the page puts the field (#typing) once the
  // program's picture is there; fit() lays the page out again once the
  // strip shows.
  constructor(host, pointer, strip, frame, fit) {
    this.host = host;
    this.pointer = pointer;
    this.fieldFocused = false;  // a text field of the program has the focus
    for (const [label, code, held] of stripKeys) this.keyButton(strip, label, code, held);
    this.fullScreenKey(strip);
    this.emptyKey(strip);
    const tools = document.createElement('div');
    tools.className = 'tools';
    tools.setAttribute('role', 'group');
    tools.setAttribute('aria-label', 'Drawing tools');
    strip.appendChild(tools);
    for (const [label, code, held, spokenAs] of toolKeys) this.keyButton(tools, label, code, held, spokenAs);
    const touchScreen = matchMedia('(pointer: coarse)');
    const show = () => { document.body.classList.add('touch'); fit(); };
    if (touchScreen.matches) show();
    host.canvas.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'mouse') show();
      // Touching the picture again keeps the device's keyboard up.
      if (this.fieldFocused && e.pointerType !== 'mouse') this.focusField();
    });
    host.onTextField = (focused) => this.textField(focused);
    // Heard by the frame, which has the field whenever the page has made it.
    const fromField = (listener) => (e) => { if (e.target.id === 'typing') listener(e); };
    frame.addEventListener('beforeinput', fromField((e) => this.beforeInput(e)));
    frame.addEventListener('compositionend', fromField((e) => this.type(e.data)));
    frame.addEventListener('input', fromField((e) => { if (!e.isComposing) e.target.value = ''; }));
  }

  get field() { return document.getElementById('typing'); }

  // A key of the strip, with held (ctrl, shift) held while it is pressed.
  keyButton(strip, label, code, held = '', spokenAs = '') {
    const button = this.button(strip, label, code);
    if (held) button.dataset.held = held;
    if (spokenAs) button.setAttribute('aria-label', spokenAs);
    // Pressed without taking the focus from the picture or the field.
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      this.key(code, held);
    });
    button.addEventListener('click', (e) => { if (e.detail === 0) this.key(code, held); });  // by keyboard
  }

  button(strip, label, code) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.dataset.code = code;
    if (Object.hasOwn(spoken, code)) button.setAttribute('aria-label', spoken[code]);
    strip.appendChild(button);
    return button;
  }

  // Alt+Enter, which a phone lacks. A browser goes full screen only in the
  // handler of a click (a touch's ends with its lifting), not of a press.
  fullScreenKey(strip) {
    const button = this.button(strip, 'Full screen', 'FullScreen');
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('click', () => this.host.toggleFullScreen());
  }

  // Down, it makes every touch of the picture the right button (empty
  // cells) until it is pressed again: the way to empty a run of cells with
  // one finger, which a second finger, now the zoom's, no longer is.
  emptyKey(strip) {
    const button = this.button(strip, 'Empty', 'Empty');
    button.setAttribute('aria-pressed', 'false');
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      this.pointer.emptying = !this.pointer.emptying;
      button.setAttribute('aria-pressed', String(this.pointer.emptying));
    });
  }

  key(code, held = '') {
    const module = this.host.front();
    if (module) {
      module.ccall('web_strip_key', null, ['string', 'number', 'number'],
        [code, held === 'ctrl' ? 1 : 0, held === 'shift' ? 1 : 0]);
    }
  }

  type(text) {
    const module = this.host.front();
    this.field.value = '';
    if (!module || !text) return;
    for (const character of text) {
      const c = character.codePointAt(0);
      if (c >= 0x20) module._web_typed(c);
    }
  }

  beforeInput(e) {
    if (e.inputType === 'insertText' || e.inputType === 'insertReplacementText') {
      e.preventDefault();
      this.type(e.data);
    } else if (Object.hasOwn(editingKeys, e.inputType)) {
      e.preventDefault();
      this.key(editingKeys[e.inputType]);
    }
  }

  focusField() {
    const field = this.field;
    if (!field) return;  // a text field before the program's first picture
    field.value = '';
    field.focus({preventScroll: true});
  }

  // Only a touch brings up the device's keyboard; a mouse user has one.
  textField(focused) {
    this.fieldFocused = focused;
    if (focused && this.pointer.lastKind !== 'mouse') {
      this.focusField();
    } else if (!focused && document.activeElement === this.field) {
      this.host.canvas.focus({preventScroll: true});
    }
  }
}
