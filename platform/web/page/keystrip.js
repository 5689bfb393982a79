// The keys where a device has no keyboard: a strip of the keys the
// programs need under the picture, and a field that holds the device's own
// keyboard open while a text field of the program has the focus. What that
// keyboard types goes to the program by the same rule as a typed key.

// The strip's keys: their labels, the place a keyboard event gives them
// (which is their name too: none of them types anything), and for the
// editor's Undo and Redo the letter pressed with Ctrl.
const stripKeys = [
  ['F9', 'F9'], ['F10', 'F10'], ['Esc', 'Escape'], ['Enter', 'Enter'], ['Backspace', 'Backspace'],
  ['Delete', 'Delete'], ['Insert', 'Insert'], ['Home', 'Home'], ['End', 'End'], ['\u2190', 'ArrowLeft'],
  ['\u2192', 'ArrowRight'], ['\u2191', 'ArrowUp'], ['\u2193', 'ArrowDown'],
  ['Undo', 'KeyZ', true], ['Redo', 'KeyY', true],
];
// What the device's keyboard does besides typing characters.
const editingKeys = {
  deleteContentBackward: 'Backspace', deleteContentForward: 'Delete',
  insertLineBreak: 'Enter', insertParagraph: 'Enter',
};

export class KeyStrip {
  constructor(host, pointer, strip, field) {
    this.host = host;
    this.pointer = pointer;
    this.field = field;
    this.fieldFocused = false;  // a text field of the program has the focus
    for (const [label, code, ctrl = false] of stripKeys) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.dataset.code = code;
      // Pressed without taking the focus from the picture or the field.
      button.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        this.key(code, ctrl);
      });
      button.addEventListener('click', (e) => { if (e.detail === 0) this.key(code, ctrl); });  // by keyboard
      strip.appendChild(button);
    }
    const touchScreen = matchMedia('(pointer: coarse)');
    const show = () => { document.body.classList.add('touch'); host.fit(); };
    if (touchScreen.matches) show();
    host.canvas.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'mouse') show();
      // Touching the picture again keeps the device's keyboard up.
      if (this.fieldFocused && e.pointerType !== 'mouse') this.focusField();
    });
    host.onTextField = (focused) => this.textField(focused);
    field.addEventListener('beforeinput', (e) => this.beforeInput(e));
    field.addEventListener('compositionend', (e) => this.type(e.data));
    field.addEventListener('input', (e) => { if (!e.isComposing) field.value = ''; });
  }

  key(code, ctrl = false) {
    const module = this.host.front();
    if (module) module.ccall('web_strip_key', null, ['string', 'number'], [code, ctrl ? 1 : 0]);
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
    this.field.value = '';
    this.field.focus({preventScroll: true});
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
