// The page's packed blocks (web/assemble_page.py) back to their bytes. A
// block's text is written in 85 of ASCII's characters, none of which can
// end or escape the element that holds it: each 5 characters (digits of
// base 85, most significant first, in the order of the string below) give
// 4 bytes, most significant first; a last group of n + 1 characters gives
// n bytes. Not joined into the page's script: the loader (loader.js) runs it
// on the page's thread or hands its text to its worker, so it stands alone.
const base85Bytes = (text) => {
  const digits = '!#$%()*+,-./0123456789:;=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_abcdefghijklmnopqrstuvwxyz{|';
  const value = new Uint8Array(128).fill(255);
  for (let i = 0; i < 85; i++) value[digits.charCodeAt(i)] = i;
  const whole = Math.floor(text.length / 5), rest = text.length % 5;
  if (rest === 1) throw new Error('a packed block cut short');
  const bytes = new Uint8Array(whole * 4 + Math.max(0, rest - 1));
  const group = (at, n, to) => {
    let v = 0;
    for (let i = 0; i < 5; i++) {
      const d = i < n ? value[text.charCodeAt(at + i) & 127] : 84;
      if (d === 255) throw new Error('a packed block with a character not of its digits');
      v = v * 85 + d;
    }
    for (let i = 0; i < n - 1; i++) bytes[to + i] = Math.floor(v / 2 ** (24 - 8 * i)) & 255;
  };
  for (let g = 0; g < whole; g++) group(g * 5, 5, g * 4);
  if (rest > 1) group(whole * 5, rest, whole * 4);
  return bytes;
};
