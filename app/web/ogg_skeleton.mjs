// Writes the shape of an Ogg Vorbis file without its sound: the first page (the stream's
// identification header: channels, rate) and the last one (its length, as the granule
// position). The page ships music apart and fetches it after the first frame; the
// module's file system holds this skeleton, from which the engine knows the clip's length.
//   node ogg_skeleton.mjs IN.ogg OUT.ogg
import fs from 'node:fs';

const [input, output] = process.argv.slice(2);
const b = fs.readFileSync(input);
const pages = [];
for (let at = 0; at + 27 <= b.length && b.toString('latin1', at, at + 4) === 'OggS';) {
  const segments = b[at + 26];
  let body = 0;
  for (let i = 0; i < segments; i++) body += b[at + 27 + i];
  const end = at + 27 + segments + body;
  if (end > b.length) break;
  pages.push(b.subarray(at, end));
  at = end;
}
if (pages.length < 2) throw new Error(`${input}: not an Ogg stream of at least two pages`);
fs.writeFileSync(output, Buffer.concat([pages[0], pages[pages.length - 1]]));
