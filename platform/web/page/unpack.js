// The page's packed blocks (web/assemble_page.py) back to their bytes. A
// block's text is written in 85 of ASCII's characters, none of which can
// end or escape the element that holds it: each 5 characters (digits of
// base 85, most significant first, in the order of the string below) give
// 4 bytes, most significant first; a last group of n + 1 characters gives
// n bytes. Not joined into the page's script: the loader (loader.js) runs it
// on the page's thread or hands its text to its worker, so it stands alone.
// It is on the way to the first screen: one plain loop, no call a group.
const base85Bytes = (text) => {
  const digits = '!#$%()*+,-./0123456789:;=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_abcdefghijklmnopqrstuvwxyz{|';
  const BAD = 128; // a character not of the digits
  const value = new Uint8Array(128).fill(BAD);
  for (let i = 0; i < 85; i++) value[digits.charCodeAt(i)] = i;
  const whole = Math.floor(text.length / 5), rest = text.length % 5;
  if (rest === 1) throw new Error('a packed block cut short');
  const bytes = new Uint8Array(whole * 4 + Math.max(0, rest - 1));
  // The characters as bytes (the browser's own encoder: a block is ASCII,
  // anything else comes out as bytes above 127, never a digit).
  const chars = new TextEncoder().encode(text);
  const length = chars.length;
  if (length !== text.length) throw new Error('a packed block with a character not of its digits');
  let seen = 0, to = 0;
  for (let at = 0; at + 5 <= length; at += 5, to += 4) {
    const d0 = value[chars[at] & 127] | (chars[at] & 128), d1 = value[chars[at + 1] & 127] | (chars[at + 1] & 128);
    const d2 = value[chars[at + 2] & 127] | (chars[at + 2] & 128), d3 = value[chars[at + 3] & 127] | (chars[at + 3] & 128);
    const d4 = value[chars[at + 4] & 127] | (chars[at + 4] & 128);
    seen |= d0 | d1 | d2 | d3 | d4;
    const v = (((d0 * 85 + d1) * 85 + d2) * 85 + d3) * 85 + d4;
    if (v > 0xFFFFFFFF) seen |= BAD;
    bytes[to] = v >>> 24;
    bytes[to + 1] = v >>> 16;
    bytes[to + 2] = v >>> 8;
    bytes[to + 3] = v;
  }
  if (rest > 1) {
    // The last group, filled with the highest digit.
    let v = 0;
    for (let i = 0; i < 5; i++) {
      const c = i < rest ? chars[whole * 5 + i] : 0;
      const d = i < rest ? value[c & 127] | (c & 128) : 84;
      seen |= d;
      v = v * 85 + d;
    }
    if (v > 0xFFFFFFFF) seen |= BAD;
    for (let i = 0; i < rest - 1; i++) bytes[to + i] = v >>> (24 - 8 * i);
  }
  if (seen & BAD) throw new Error('a packed block with a character not of its digits');
  return bytes;
};
