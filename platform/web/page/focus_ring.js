// The ring round the screen while it has the keys (#screen-ring, over the
// picture's cell): it stands just outside the picture, except on a side
// where the picture touches the window's edge and the ring would fall
// outside the window; there it is drawn just inside the picture's edge
// (#picture[data-ring-inside]). So it shows on every side at every fit, and
// the picture never moves for it.
const RING_WIDTH = 5; // CSS pixels: its band and the dark band beside the picture

// The sides of box (a rectangle in CSS pixels) that lie less than a ring's
// width from the edges of a window width x height. Pure.
function sidesAtEdges(box, width, height) {
  const sides = [];
  if (box.top < RING_WIDTH) sides.push('top');
  if (box.right > width - RING_WIDTH) sides.push('right');
  if (box.bottom > height - RING_WIDTH) sides.push('bottom');
  if (box.left < RING_WIDTH) sides.push('left');
  return sides;
}

class FocusRing {
  constructor({ document, window }) {
    this.document = document;
    this.window = window;
    this.picture = document.getElementById('picture');
    this.canvas = document.getElementById('screen');
    this.started = false;
    this.due = false;
  }
  // Places the ring's sides once the page is laid out for the next frame.
  place() {
    if (this.due) return;
    this.due = true;
    this.window.requestAnimationFrame(() => {
      this.due = false;
      const root = this.document.documentElement;
      const inside = sidesAtEdges(this.canvas.getBoundingClientRect(), root.clientWidth, root.clientHeight).join(' ');
      if (this.picture.dataset.ringInside !== inside) this.picture.dataset.ringInside = inside;
    });
  }
  // From the first wait on (nothing of it while the page starts): placed
  // now, and again whenever the picture's size or place may have changed.
  stateChanged(state) {
    if (this.started || state !== 'waiting') return;
    this.started = true;
    const place = () => this.place();
    if (this.window.ResizeObserver) new this.window.ResizeObserver(place).observe(this.canvas);
    this.window.addEventListener('resize', place);
    this.window.addEventListener('scroll', place, { passive: true });
    this.document.addEventListener('fullscreenchange', place);
    place();
  }
}
