// Printing the page prints the figure alone: the screen on show as the SVG
// figure the runner writes, in the print colours (white paper), as large as
// the sheet allows, with the figure's title and description under it. The
// page's style shows only #print-figure on paper; it is filled just before
// the browser lays the page out for printing and emptied after.
const XLINK = 'http://www.w3.org/1999/xlink';

class Print {
  // theme: the screen's colours (ScreenTheme), left as chosen after the print.
  constructor({ document, window, bridge, theme }) {
    this.document = document;
    this.window = window;
    this.bridge = bridge;
    this.theme = theme;
    this.figure = document.getElementById('print-figure');
  }

  // The screen's SVG figure in the print colours (null: none on show).
  svgInPrintColours() {
    return this.theme.during('print', () => {
      const bytes = this.bridge.figure(0);
      return bytes ? new TextDecoder().decode(bytes) : null;
    });
  }

  fill() {
    this.empty();
    const svg = this.svgInPrintColours();
    if (!svg) return;
    const parsed = new DOMParser().parseFromString(svg, 'image/svg+xml');
    const drawing = parsed.documentElement;
    if (!drawing || drawing.nodeName !== 'svg') return;
    const title = drawing.querySelector('title'), desc = drawing.querySelector('desc');
    // The drawing takes the size the style gives it, its shape kept.
    drawing.removeAttribute('width');
    drawing.removeAttribute('height');
    drawing.setAttribute('preserveAspectRatio', 'xMidYMid meet');
    // Its ids (the title, the description, the glyphs) stay its own.
    for (const named of drawing.querySelectorAll('[id]')) named.id = 'print-' + named.id;
    for (const used of drawing.querySelectorAll('use')) {
      for (const space of [null, XLINK]) {
        const to = used.getAttributeNS(space, 'href');
        if (to && to.charAt(0) === '#') used.setAttributeNS(space, space ? 'xlink:href' : 'href', '#print-' + to.slice(1));
      }
    }
    drawing.setAttribute('aria-labelledby', 'print-title print-desc');
    this.figure.appendChild(this.document.importNode(drawing, true));
    const caption = this.document.createElement('figcaption');
    const heading = this.document.createElement('strong');
    heading.textContent = title ? title.textContent : '';
    const about = this.document.createElement('span');
    about.textContent = desc ? desc.textContent : '';
    caption.appendChild(heading);
    caption.appendChild(about);
    this.figure.appendChild(caption);
  }
  empty() {
    while (this.figure.firstChild) this.figure.removeChild(this.figure.firstChild);
  }

  start() {
    this.window.addEventListener('beforeprint', () => this.fill());
    this.window.addEventListener('afterprint', () => this.empty());
  }
}
