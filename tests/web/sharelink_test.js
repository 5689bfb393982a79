// The share link's format both ways: every example car and edge cases out
// and back, the figures docs/web.md gives, and a table of fragments that
// must be refused with a note, each for its own reason.
//   node tests/web/sharelink_test.js
// The last line counts the checks: "N passed, M failed".
'use strict';
const fs = require('fs');
const path = require('path');
const ShareLink = require('../../platform/web/page/sharelink.js');
const {runChecks} = require('./checks');

const examples = path.join(__dirname, '..', '..', 'examples', 'cars');
const carCells = (file) => fs.readFileSync(file, 'latin1').trim().split(/\s+/).slice(1).map(Number);

runChecks((check) => {
  // Out and back.
  const cars = fs.readdirSync(examples).filter((f) => f.endsWith('.car')).sort().map((f) =>
    ({name: ShareLink.nameOf(f), cells: carCells(path.join(examples, f))}));
  cars.push({name: 'empty', cells: new Array(225).fill(-1)});
  cars.push({name: 'w_h-1.2', cells: Array.from({length: 225}, (_, i) => 15 - i % 17 + (i % 17 === 16 ? 15 : 0))});
  cars.push({name: 'A'.repeat(21), cells: new Array(225).fill(15)});
  for (const car of cars) {
    const fragment = ShareLink.encode(car.name, car.cells);
    let back;
    try {
      back = ShareLink.decode('#' + fragment);
    } catch (e) {
      back = e.message;
    }
    check(`${car.name}: a link of ${fragment.length} URL-safe characters gives the same car back`,
      /^[A-Za-z0-9._-]+$/.test(fragment) && encodeURIComponent(fragment) === fragment &&
      back.name === car.name && JSON.stringify(back.cells) === JSON.stringify(car.cells), JSON.stringify(back));
  }
  const racer = ShareLink.encode('racer', cars[0].cells);
  check('the format as docs/web.md gives it: car1, 188 characters of cells, the name',
    /^car1\.[A-Za-z0-9_-]{188}\.racer$/.test(racer) && racer.length === 199, racer);
  check('an empty car is all A', ShareLink.encode('e', new Array(225).fill(-1)) === `car1.${'A'.repeat(188)}.e`);
  check('the first cell is the first five bits: colour 15 (16) is 10000 then 0',
    ShareLink.encode('e', [15].concat(new Array(224).fill(-1))).startsWith('car1.g'));

  // What cannot go into a link is refused, not bent.
  for (const [what, name, cells] of [
    ['a value past 15', 'x', [16].concat(new Array(224).fill(0))],
    ['a value below -1', 'x', [-2].concat(new Array(224).fill(0))],
    ['224 cells', 'x', new Array(224).fill(0)],
    ['a name with a space', 'my car', new Array(225).fill(0)],
    ['a name with a letter past ASCII', 'b\u00e4r', new Array(225).fill(0)],
    ['a name of 22 characters', 'A'.repeat(22), new Array(225).fill(0)],
  ]) {
    let error = null;
    try {
      ShareLink.encode(name, cells);
    } catch (e) {
      error = e;
    }
    check(`encoding refuses ${what}`, error instanceof ShareLink.ShareLinkError);
  }
  check('a file name a link cannot carry has no link name',
    ShareLink.nameOf('my car.car') === null && ShareLink.nameOf('.hidden.car') === null &&
    ShareLink.nameOf('Taxi.CAR') === 'Taxi');

  // Bad fragments: each refused with the note that says why.
  const good = racer.split('.')[1];
  const withChar = (at, c) => good.slice(0, at) + c + good.slice(at + 1);
  // A cell value of 31 (a five-bit field of ones) in the first cell: "_" is 111111.
  const badTable = [
    ['', /carries no car/],
    ['#top', /carries no car/],
    ['car', /carries no car/],
    ['car2.' + good + '.racer', /newer format \(car2\)/],
    ['car0.' + good + '.racer', /^This link's car is written in a format \(car0\) that this page does not read/],
    ['car01.' + good + '.racer', /^This link's car is written in a format \(car01\) that this page does not read/],
    ['car1', /cut short/],
    ['car1.' + good, /cut short/],
    ['car1.' + good.slice(1) + '.racer', /187 characters of cells, not 188/],
    ['car1.' + good + 'A.racer', /189 characters/],
    ['car1.' + withChar(10, '+') + '.racer', /character no car has: "\+"/],
    ['car1.' + withChar(10, '=') + '.racer', /character no car has/],
    ['car1.' + withChar(0, '_') + '.racer', /Cell 1 of row 1 .* holds 30/],
    ['car1.' + withChar(187, 'B') + '.racer', /ends in bits/],
    ['car1.' + good + '.', /name in this link, ""/],
    ['car1.' + good + '..hidden', /name in this link, ".hidden"/],
    ['car1.' + good + '.a%20b', /name in this link, "a%20b"/],
    ['car1.' + good + '.' + 'n'.repeat(22), /is not one a car file can have/],
    ['car1.' + good + '.a..', /name in this link, "a\.\."/],
    ['car1.' + good + '.CON', /"CON", is one DOS takes for a device/],
    ['car1.' + good + '.nul', /"nul", is one DOS takes for a device/],
  ];
  for (const [fragment, note] of badTable) {
    let error = null;
    try {
      ShareLink.decode(fragment);
    } catch (e) {
      error = e;
    }
    check(`refused: "${fragment.length > 40 ? fragment.slice(0, 20) + '...' + fragment.slice(-12) : fragment}"`,
      error instanceof ShareLink.ShareLinkError && note.test(error.message), error ? error.message : 'decoded');
  }
  check('a name with dots keeps them', ShareLink.decode('car1.' + good + '.my.car.2').name === 'my.car.2');
});
