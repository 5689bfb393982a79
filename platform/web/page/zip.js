// The files of a .zip, as a game is often handed on: read from the zip's
// central directory, each stored or deflated (the browser inflates), the
// folders taken as the paths of the files in them. What would unpack
// beyond a game's bounds is refused before anything is unpacked, and each
// file is checked against its stated size and checksum as it unpacks.

export const MiB = 1024 * 1024;
// The largest file of a game's, and all of a game's files together.
export const largestFile = 64 * MiB, largestGame = 256 * MiB;
// A file packed this many times smaller is a zip made to fill a disk,
// unless it is small.
const largestRatio = 200, smallFile = MiB;

const u16 = (view, at) => view.getUint16(at, true);
const u32 = (view, at) => view.getUint32(at, true);

// Where the central directory is: the end record is the last 22 bytes, or
// a comment of up to 64 kB follows it.
function endRecord(view) {
  for (let at = view.byteLength - 22; at >= Math.max(0, view.byteLength - 22 - 0xffff); --at)
    if (u32(view, at) === 0x06054b50) return at;
  throw new Error('not a zip file');
}

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// The entry's bytes, inflated no further than its stated size.
async function inflated({name, data, size}) {
  const reader = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const bytes = new Uint8Array(size);
  let at = 0;
  for (;;) {
    const {done, value} = await reader.read().catch(() => {
      throw new Error(`${name} is damaged: it does not unpack`);
    });
    if (done) break;
    if (at + value.length > size) {
      reader.cancel();
      throw new Error(`${name} unpacks to more than its stated size: it is damaged`);
    }
    bytes.set(value, at);
    at += value.length;
  }
  if (at !== size) throw new Error(`${name} unpacks to less than its stated size: it is damaged`);
  return bytes;
}

// The zip's list of files: {name, method, crc, size, data} of each, data
// still packed.
function directory(zip) {
  const view = new DataView(zip.buffer, zip.byteOffset, zip.byteLength);
  const end = endRecord(view);
  const count = u16(view, end + 10);
  let at = u32(view, end + 16);
  const entries = [];
  for (let i = 0; i < count; ++i) {
    if (at + 46 > zip.length || u32(view, at) !== 0x02014b50) throw new Error('its list of files is damaged');
    const flags = u16(view, at + 8), method = u16(view, at + 10), crc = u32(view, at + 16);
    const packed = u32(view, at + 20), size = u32(view, at + 24), nameLength = u16(view, at + 28);
    const extraLength = u16(view, at + 30), commentLength = u16(view, at + 32);
    const local = u32(view, at + 42);
    const name = new TextDecoder(flags & 0x800 ? 'utf-8' : 'latin1').decode(zip.subarray(at + 46, at + 46 + nameLength));
    at += 46 + nameLength + extraLength + commentLength;
    if (name.endsWith('/')) continue;
    if (flags & 1) throw new Error(`${name} is encrypted`);
    if (packed === 0xffffffff || size === 0xffffffff || local === 0xffffffff) throw new Error(`${name} is too large`);
    if (local + 30 > zip.length || u32(view, local) !== 0x04034b50) throw new Error(`${name} is damaged`);
    const start = local + 30 + u16(view, local + 26) + u16(view, local + 28);
    const data = zip.subarray(start, start + packed);
    if (data.length !== packed) throw new Error(`${name} is cut short`);
    if (method !== 0 && method !== 8) throw new Error(`${name} is packed in a way this page cannot unpack`);
    if (method === 0 && size !== packed) throw new Error(`${name} is damaged`);
    entries.push({name, method, crc, size, data});
  }
  return entries;
}

// Why a game's files of these sizes cannot be taken, or null.
export function tooLarge(sizes) {
  const total = sizes.reduce((sum, size) => sum + size, 0);
  return total > largestGame ? `the game's files would then be ${Math.ceil(total / MiB)} MiB, more than the ` +
    `${largestGame / MiB} MiB they may be together` : null;
}
export const fileTooLarge = (name, size) => (size > largestFile ? `${name} is larger than ` +
  `${largestFile / MiB} MiB, more than a game's file may be` : null);

// [{name, bytes}] of every file in the zip, its path with "/" between
// folders; throws with what is wrong when the zip cannot be read whole, or
// what it would unpack to is beyond a game's bounds. progress(done, total)
// is told as the files unpack.
export async function zipEntries(zip, progress = () => {}) {
  const entries = directory(zip);
  const why = entries.map((e) => fileTooLarge(e.name, e.size)).find(Boolean) ||
    tooLarge(entries.map((e) => e.size)) ||
    entries.filter((e) => e.size > smallFile && e.size > largestRatio * e.data.length)
      .map((e) => `${e.name} unpacks to over ${largestRatio} times its size in the zip, as a zip made to fill ` +
        'a disk does').find(Boolean);
  if (why) throw new Error(why);
  // A hundred at a time: the browser inflates each small file in less time
  // than the page takes to wait for it.
  const files = [];
  for (let at = 0; at < entries.length; at += 100) {
    progress(at, entries.length);
    files.push(...await Promise.all(entries.slice(at, at + 100).map(async (entry) => {
      const bytes = entry.method === 0 ? entry.data.slice() : await inflated(entry);
      if (crc32(bytes) !== entry.crc) throw new Error(`${entry.name} is damaged: its checksum does not match`);
      return {name: entry.name, bytes};
    })));
  }
  return files;
}
