// A car in a link's fragment, and back:
//   car1.CELLS.NAME
// "car1" is the format and its version. CELLS are the 225 cell values, row
// by row, top row first, each as value + 1 (0 an empty cell, 1 to 16 the
// colours 0 to 15) in 5 bits, first bit foremost, the 1,125 bits and three
// zero bits written 6 at a time in the URL-safe base64 alphabet: 188
// characters. NAME is the car's file name without ".car": 1 to 21 of
// A-Z a-z 0-9 - _ . neither beginning nor ending with a dot, so that
// "tarmaq\NAME.car" fits the editor's name field, and not a name DOS takes
// for a device (CON, NUL...). Nothing in it needs escaping in a URL.

const version = 'car1';
export const cellCount = 225;
const bitsPerCell = 5;
const cellsLength = Math.ceil(cellCount * bitsPerCell / 6);  // 188
const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
const namePattern = /^[A-Za-z0-9_-]([A-Za-z0-9_.-]{0,19}[A-Za-z0-9_-])?$/;
// The names DOS takes for its devices, whatever follows a dot.
export const dosDevice = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\..*)?$/i;
const linkable = (name) => namePattern.test(name) && !dosDevice.test(name);

export class ShareLinkError extends Error {}

// A part of the link as a note shows it: a link may be of any length.
const shown = (text) => (text.length > 40 ? `${text.slice(0, 40)}...` : text);

// The name a car file has in a link: its file name without ".car", or
// null where the link cannot carry it.
export function nameOf(fileName) {
  const name = fileName.replace(/\.car$/i, '');
  return linkable(name) ? name : null;
}

// Whether the cells are those of a car the link can carry: 225 of them,
// each -1 to 15.
export function carriable(cells) {
  return cells.length === cellCount && cells.every((v) => Number.isInteger(v) && v >= -1 && v <= 15);
}

export function encode(name, cells) {
  if (!linkable(name)) throw new ShareLinkError(`"${name}" is not a name a link can carry.`);
  if (!carriable(cells)) throw new ShareLinkError('Only the values -1 to 15 travel in a link.');
  let text = '', bits = 0, count = 0;
  for (const value of cells) {
    bits = bits << bitsPerCell | (value + 1);
    count += bitsPerCell;
    while (count >= 6) {
      count -= 6;
      text += alphabet[bits >> count & 63];
    }
    bits &= (1 << count) - 1;
  }
  if (count) text += alphabet[bits << (6 - count) & 63];
  return `${version}.${text}.${name}`;
}

// The car of a fragment (a leading "#" is allowed): {name, cells}, or a
// ShareLinkError that says what is wrong for the user.
export function decode(fragment) {
  const text = fragment.replace(/^#/, '');
  const [word, cellText, ...rest] = text.split('.');
  if (!/^car\d+$/.test(word)) throw new ShareLinkError('This link carries no car.');
  if (word !== version) {
    throw new ShareLinkError(Number(word.slice(3)) > Number(version.slice(3))
      ? `This link's car is written in a newer format (${shown(word)}) than this page reads (${version}).`
      : `This link's car is written in a format (${shown(word)}) that this page does not read: it reads ${version}.`);
  }
  if (cellText === undefined || rest.length === 0)
    throw new ShareLinkError('The car in this link is cut short: its cells or its name are missing.');
  const name = rest.join('.');
  if (cellText.length !== cellsLength)
    throw new ShareLinkError(`The car in this link has ${cellText.length} characters of cells, not ${cellsLength}: it is cut short or too long.`);
  const cells = [];
  let bits = 0, count = 0;
  for (const character of cellText) {
    const digit = alphabet.indexOf(character);
    if (digit < 0) throw new ShareLinkError(`The car in this link has a character no car has: "${character}".`);
    bits = bits << 6 | digit;
    count += 6;
    while (count >= bitsPerCell && cells.length < cellCount) {
      count -= bitsPerCell;
      const value = (bits >> count & 31) - 1;
      if (value > 15) {
        const at = cells.length;
        throw new ShareLinkError(`Cell ${at % 15 + 1} of row ${Math.floor(at / 15) + 1} in this link holds ${value}, a value no car holds (-1 to 15).`);
      }
      cells.push(value);
    }
    bits &= (1 << count) - 1;
  }
  if (bits !== 0) throw new ShareLinkError('The car in this link ends in bits that no car has.');
  if (!namePattern.test(name))
    throw new ShareLinkError(`The name in this link, "${shown(name)}", is not one a car file can have here: 1 to 21 of A-Z a-z 0-9 - _ . neither beginning nor ending with a dot.`);
  if (dosDevice.test(name))
    throw new ShareLinkError(`The name in this link, "${name}", is one DOS takes for a device, not a car file.`);
  return {name, cells};
}

