// Where the programs' windows and controls lie on the 640 x 480 screen, from
// their layouts (editor/layout.h, hubdeck/layout.h), which the web build
// writes as build/emscripten/tests/web/layout.json: points on them and areas
// of them, as tests/kit's spots give them to the C++ tests. A point is
// [x, y], an area [left, top, right, bottom] with inclusive corners.
'use strict';
const fs = require('fs');
const path = require('path');

const file = path.join(__dirname, '..', '..', 'build', 'emscripten', 'tests', 'web', 'layout.json');
if (!fs.existsSync(file)) throw new Error(`no ${file}: bash scripts/web.sh writes it`);
const layout = JSON.parse(fs.readFileSync(file, 'utf8'));
// Each with its box, its caption bar and its close box, on the screen.
const windows = {...layout.editor.windows, ...layout.launcher.windows};
const {controls} = layout.editor;

// The box of a control of the window, on the screen.
const on = (box, window) => ({...box, x: window.box.x + box.x, y: window.box.y + box.y});
const centre = (box) => [box.x + Math.floor(box.width / 2), box.y + Math.floor(box.height / 2)];
const area = (box) => [box.x, box.y, box.x + box.width, box.y + box.height];
const grown = ([left, top, right, bottom], margin) => [left - margin, top - margin, right + margin, bottom + margin];
// On a window's caption bar, right of the caption and just left of the close box.
const onBar = (window) => [window.closeBox.x - 5, centre(window.captionBar)[1]];
// The pointer as the driver draws it: 16 x 16 pixels from its hot spot.
const pointerArea = ([x, y]) => [x, y, x + 15, y + 15];

// The centre of the editor's controls.
const at = {
  newCar: centre(on(controls.newCar, windows.navigator)),
  openCar: centre(on(controls.openCar, windows.navigator)),
  openFile: centre(on(controls.openFile, windows.editor)),
  saveAs: centre(on(controls.saveAs, windows.editor)),
  clear: centre(on(controls.clear, windows.editor)),
  // The save and the open window lie one over the other.
  field: centre(on(controls.nameField, windows.saver)),
  confirm: centre(on(controls.confirm, windows.saver)),
  ok: centre(on(controls.ok, windows.message)),
};
const palette = on(controls.palette, windows.editor), mask = on(controls.mask, windows.editor);
const messageLabel = area(on(controls.messageLabel, windows.message));

// The centre of swatch c of the palette.
const swatch = (c) => [palette.x + layout.editor.swatchWidth * c + Math.floor(layout.editor.swatchWidth / 2),
  centre(palette)[1]];
// The centre of cell (i, j) of the mask.
const cell = (i, j) => [mask.x + layout.editor.cellWidth * i + Math.floor(layout.editor.cellWidth / 2),
  mask.y + layout.editor.cellHeight * j + Math.floor(layout.editor.cellHeight / 2)];
// The centre of cell k, counted row by row from the top left as a car
// file holds them.
const nthCell = (k) => cell(k % layout.editor.columns, Math.floor(k / layout.editor.columns));
const cellCount = layout.editor.columns * layout.editor.rows;
// The preview pixel of cell (i, j).
const previewPixel = (i, j) => [windows.editor.box.x + layout.editor.previewX + i,
  windows.editor.box.y + layout.editor.previewY + j];

// The launcher's buttons, top to bottom: "Tarmaq", "Pixwork", "Exit".
const menuButtons = ['tarmaqButton', 'pixworkButton', 'exitButton'].map((name) =>
  on(layout.launcher.controls[name], windows.menu));
const menuButton = (k) => centre(menuButtons[k]);

// Points of the desktop that no window covers: halfway from the screen's
// corner to the menu's; where the save and the open window lie, while
// neither is open.
const desktop = {
  besideMenu: [Math.floor(windows.menu.box.x / 2), Math.floor(windows.menu.box.y / 2)],
  besideEditor: centre(windows.saver.box),
};

module.exports = {windows, centre, area, grown, onBar, pointerArea, at, palette, messageLabel, swatch, cell,
  nthCell, cellCount, previewPixel, menuButtons, menuButton, desktop};
