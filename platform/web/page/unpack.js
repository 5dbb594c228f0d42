// The page's packed blocks (web/assemble_page.py) back to their bytes. A
// block's text is written in 93 of ASCII's characters (the printable ones
// but the blank and <), none of which can end the element that holds it:
// each 2 characters (digits of base 93, the lower first, in the order of
// ASCII) give the next 13 bits, the lowest first, or 14 when their 13 low
// ones are below 457; a last lone character gives the last byte's high
// bits. Bits beyond the last byte are zeros, and a last pair never gives a
// whole byte more. Not joined into the page's script: the loader
// (loader.js) runs it on the page's thread or hands its text to its worker,
// so it stands alone. It is on the way to the first screen: one plain
// loop, no call a pair.
const packedBytes = (text) => {
  const BASE = 93, WIDE = BASE * BASE - 8192;
  const BAD = 128; // a character not of the digits
  const value = new Uint8Array(128).fill(BAD);
  for (let c = 0x21, d = 0; c < 0x7F; c++) if (c !== 0x3C) value[c] = d++;
  // The characters as bytes (the browser's own encoder: a block is ASCII,
  // anything else comes out as bytes above 127, never a digit).
  const chars = new TextEncoder().encode(text);
  const length = chars.length;
  if (length !== text.length) throw new Error('a packed block with a character not of its digits');
  const bytes = new Uint8Array((length >> 1) * 2 + 1);
  let seen = 0, to = 0, bits = 0, count = 0;
  for (let at = 0; at + 2 <= length; at += 2) {
    const d0 = value[chars[at] & 127] | (chars[at] & 128), d1 = value[chars[at + 1] & 127] | (chars[at + 1] & 128);
    seen |= d0 | d1;
    const v = d0 + d1 * BASE;
    bits |= v << count;
    count += (v & 8191) >= WIDE ? 13 : 14;
    do {
      bytes[to++] = bits;
      bits >>>= 8;
      count -= 8;
    } while (count > 7);
  }
  if (length & 1) {
    const c = chars[length - 1];
    const d = value[c & 127] | (c & 128);
    seen |= d;
    // A lone character only ends a byte begun.
    if (count === 0) seen |= BAD;
    bytes[to++] = bits | (d << count);
    bits = d >> (8 - count);
  }
  if (seen & BAD) throw new Error('a packed block with a character not of its digits');
  // What the last characters give beyond the last byte is all zeros, or the
  // block was cut short.
  if (bits) throw new Error('a packed block cut short');
  return bytes.slice(0, to);
};
