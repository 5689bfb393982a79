// The files of a .zip, as a game is often handed on: read from the zip's
// central directory, each stored or deflated (the browser inflates), the
// folders taken as the paths of the files in them.

const u16 = (view, at) => view.getUint16(at, true);
const u32 = (view, at) => view.getUint32(at, true);

// Where the central directory is: the end record is the last 22 bytes, or
// a comment of up to 64 kB follows it.
function endRecord(view) {
  for (let at = view.byteLength - 22; at >= Math.max(0, view.byteLength - 22 - 0xffff); --at)
    if (u32(view, at) === 0x06054b50) return at;
  throw new Error('not a zip file');
}

async function inflated(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// [{name, bytes}] of every file in the zip, its path with "/" between
// folders; throws with what is wrong when the zip cannot be read whole.
export async function zipEntries(zip) {
  const view = new DataView(zip.buffer, zip.byteOffset, zip.byteLength);
  const end = endRecord(view);
  const count = u16(view, end + 10);
  let at = u32(view, end + 16);
  const entries = [];
  for (let i = 0; i < count; ++i) {
    if (at + 46 > zip.length || u32(view, at) !== 0x02014b50) throw new Error('its list of files is damaged');
    const flags = u16(view, at + 8), method = u16(view, at + 10);
    const size = u32(view, at + 20), nameLength = u16(view, at + 28);
    const extraLength = u16(view, at + 30), commentLength = u16(view, at + 32);
    const local = u32(view, at + 42);
    const name = new TextDecoder(flags & 0x800 ? 'utf-8' : 'latin1').decode(zip.subarray(at + 46, at + 46 + nameLength));
    at += 46 + nameLength + extraLength + commentLength;
    if (name.endsWith('/')) continue;
    if (flags & 1) throw new Error(`${name} is encrypted`);
    if (size === 0xffffffff || local === 0xffffffff) throw new Error(`${name} is too large`);
    if (local + 30 > zip.length || u32(view, local) !== 0x04034b50) throw new Error(`${name} is damaged`);
    const start = local + 30 + u16(view, local + 26) + u16(view, local + 28);
    const data = zip.subarray(start, start + size);
    if (data.length !== size) throw new Error(`${name} is cut short`);
    if (method === 0) entries.push({name, bytes: data.slice()});
    else if (method === 8) entries.push({name, bytes: await inflated(data)});
    else throw new Error(`${name} is packed in a way this page cannot unpack`);
  }
  return entries;
}
