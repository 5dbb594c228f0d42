// How large the 640x480 picture is shown, and where the controls go: pure
// arithmetic, handed the room and the measurements it needs.
const PICTURE_WIDTH = 640, PICTURE_HEIGHT = 480;
const SMALLEST_SCALE = 0.25;
// The column the controls need at least beside the picture, in CSS pixels.
const SIDE_COLUMN = 220;

// The scale for the room (CSS pixels per picture pixel) the page gives:
// with whole scales only, the largest whole number that fits, when one does.
function scaleFor(room, wholeOnly) {
  if (wholeOnly && room >= 1) return Math.floor(room + 1e-6);
  return Math.max(SMALLEST_SCALE, room);
}

// A size the layout holds exactly (it counts in 64ths of a CSS pixel).
function exactInLayout(cssPixels) {
  return Math.abs(cssPixels * 64 - Math.round(cssPixels * 64)) < 1e-3;
}

// The device width of a picture enlarged between whole numbers, at most
// `most`: a multiple of 4, so that its height (3/4 of it) is whole too,
// and, where a step down of at most 2% finds one, a width and height whose
// CSS sizes the layout holds exactly, so that the browser lays the picture
// on whole device pixels without resampling it again.
function deviceWidthUnder(most, dpr) {
  const widest = Math.max(4, most - most % 4);
  for (let w = widest; w >= widest * 0.98; w -= 4)
    if (exactInLayout(w / dpr) && exactInLayout(w * 0.75 / dpr)) return w;
  return widest;
}

// How a scale is shown at a device pixel ratio: the device pixels per
// picture pixel (deviceScale), whether that is a whole number (the canvas
// itself, its pixels repeated), or above 1 otherwise (filtered: drawn into
// a second canvas, enlarged by the next whole number and reduced smoothly),
// or below 1 (shrunk smoothly), and the sizes in CSS and device pixels.
function planScale(scale, dpr) {
  let deviceWidth = Math.max(1, Math.floor(PICTURE_WIDTH * scale * dpr + 1e-6));
  let d = deviceWidth / PICTURE_WIDTH;
  const whole = Math.abs(d - Math.round(d)) < 1e-6;
  if (whole) {
    d = Math.round(d);
    deviceWidth = PICTURE_WIDTH * d;
  } else if (d > 1) {
    deviceWidth = deviceWidthUnder(deviceWidth, dpr);
    d = deviceWidth / PICTURE_WIDTH;
  }
  return {
    deviceScale: d,
    whole,
    filtered: d > 1 && !whole,
    shrunk: d < 1,
    cssWidth: deviceWidth / dpr,
    cssHeight: PICTURE_HEIGHT * d / dpr,
    deviceWidth,
    deviceHeight: Math.round(PICTURE_HEIGHT * d),
    // The scale in CSS pixels, as the page tells it (data-scale).
    shown: Math.round(d / dpr * 1e6) / 1e6,
  };
}

// The smallest scale the picture is given where the room holds it: its own
// 640x480 device pixels (1/dpr CSS pixels a picture pixel), whatever the
// zoom or the display scaling; smaller only in a smaller room.
function leastScale(width, height, dpr) {
  return Math.max(SMALLEST_SCALE, Math.min(1 / dpr, width / PICTURE_WIDTH, height / PICTURE_HEIGHT));
}

// Where the controls go and how large the picture is, in a viewport of
// width x height CSS pixels: held upright, the picture takes the whole
// width and the controls follow under it; else under it, leaving them
// their height (controlsHeight(), measured under the picture), or beside it
// where that makes it larger (a wide screen, a phone held sideways): from
// the picture that leaves a column of SIDE_COLUMN pixels, shrunk until
// fitsBeside(scale) says the controls all fit in the column. Never below
// least (leastScale): where the controls need more room than that leaves,
// they scroll, beside the picture where the column fits, else under it.
// Each measurement lays the page out: the height under the picture is only
// asked for where the choice depends on it, not where the picture beside is
// larger even than under controls of their least height (leastControlsHeight,
// known without measuring). Returns { side, scale }.
function fitLayout({ width, height, upright, wholeOnly, controlsHeight, leastControlsHeight, fitsBeside, least }) {
  const floor = least || SMALLEST_SCALE;
  const fit = (room) => Math.max(floor, scaleFor(room, wholeOnly));
  if (upright) return { side: false, scale: fit(Math.min(width / PICTURE_WIDTH, height / PICTURE_HEIGHT)) };
  const underWith = (controls) => fit(Math.min(width / PICTURE_WIDTH, (height - controls) / PICTURE_HEIGHT));
  // The picture under the controls is at most this large.
  const underMost = underWith(Math.max(0, leastControlsHeight || 0));
  let under = null;
  const underScale = () => {
    if (under === null) under = underWith(controlsHeight());
    return under;
  };
  let room = Math.min((width - SIDE_COLUMN) / PICTURE_WIDTH, height / PICTURE_HEIGHT);
  const atFloor = () => underScale() <= floor;
  if (fit(room) > underMost * 1.02 || fit(room) > underScale() * 1.02 || (atFloor() && room >= floor)) {
    for (let i = 0; i < 12; i++) {
      if (fitsBeside(fit(room)) || fit(room) <= floor) break;
      room = Math.max(floor, room * 0.9);
    }
    if (fit(room) > underMost || fit(room) > underScale() || (atFloor() && room >= floor))
      return { side: true, scale: fit(room) };
  }
  return { side: false, scale: underScale() };
}
