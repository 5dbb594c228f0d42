// A real chromium window for the tests that the emulated viewports cannot
// stand for: a private X server (Xvfb) with a window manager, chromium with
// its own window (not headless) at a display scaling
// (--force-device-scale-factor), and keys sent through the X server as a
// user's keyboard sends them (xdotool), such as the browser's zoom keys.
'use strict';
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { PAGE_FILE, waitFor } = require('./page.js');

const CHROMIUM = process.env.ONDAVIVA_CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Starts Xvfb on a display it picks itself (tests run side by side) and
// waits until it answers.
async function startX(work, size) {
  const fd = fs.openSync(path.join(work, 'display'), 'w+');
  const server = spawn('Xvfb', ['-displayfd', '3', '-noreset', '-screen', '0', size + 'x24',
    '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'ignore', fd] });
  for (let i = 0; i < 300; i++) {
    await sleep(100);
    const number = fs.readFileSync(path.join(work, 'display'), 'utf8').trim();
    if (!number) continue;
    const env = { ...process.env, DISPLAY: ':' + number };
    try {
      execFileSync('xdotool', ['getdisplaygeometry'], { env, stdio: 'ignore' });
      return { server, env };
    } catch (e) { /* not answering yet */ }
  }
  server.kill();
  throw new Error('Xvfb did not start');
}

// A window manager, so that the browser's window can be given the focus.
async function startWindowManager(work, env) {
  const wm = spawn('openbox', ['--sm-disable'], { env: { ...env, HOME: work }, stdio: 'ignore' });
  for (let i = 0; i < 100; i++) {
    await sleep(100);
    try {
      const root = execFileSync('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env }).toString();
      if (/window id/.test(root)) return wm;
    } catch (e) { /* not yet */ }
  }
  wm.kill();
  throw new Error('the window manager did not start');
}

// Opens the page in a chromium window filling a screen of size (WxH device
// pixels) at the display scaling `scale`. Returns the page, zoom(key) that
// presses a key combination on the window (ctrl+plus, ctrl+minus, ctrl+0)
// and waits for the page to be laid out at the new zoom, close(), and the
// X display it is on.
async function openWindow({ scale = 1, size = '1366x768', hash = '' } = {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ondaviva-window-'));
  const { server, env } = await startX(work, size);
  let wm = null, browser = null;
  const close = async () => {
    if (browser) await browser.close().catch(() => {});
    if (wm) wm.kill();
    server.kill();
    fs.rmSync(work, { recursive: true, force: true });
  };
  try {
    wm = await startWindowManager(work, env);
    const [width, height] = size.split('x');
    browser = await chromium.launch({
      executablePath: CHROMIUM, headless: false, env,
      args: ['--force-device-scale-factor=' + scale, '--window-position=0,0',
        `--window-size=${width},${height}`, '--no-first-run',
        ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
    });
    // The window's own viewport, not an emulated one.
    const context = await browser.newContext({ viewport: null, locale: 'it-IT' });
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    await page.goto('file://' + PAGE_FILE + hash);
    await waitFor(page, 'waiting');
    const windows = execFileSync('xdotool', ['search', '--onlyvisible', '--class', 'chromium'], { env })
      .toString().trim().split('\n');
    const window = windows[windows.length - 1];
    const zoom = async (key) => {
      const before = await page.evaluate(() => window.devicePixelRatio);
      execFileSync('xdotool', ['windowactivate', '--sync', window, 'key', '--clearmodifiers', key], { env });
      await page.waitForFunction((d) => window.devicePixelRatio !== d, before, { timeout: 5000 });
      await settled(page);
    };
    await settled(page);
    return { page, zoom, close, display: env.DISPLAY };
  } catch (e) {
    await close();
    throw e;
  }
}

// The layout is done once two frames pass without the picture changing size.
async function settled(page) {
  await page.evaluate(async () => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    const size = () => { const b = document.getElementById('screen').getBoundingClientRect();
      return b.width + 'x' + b.height + '@' + window.devicePixelRatio; };
    let last = size();
    for (let stable = 0, i = 0; stable < 3 && i < 120; i++) {
      await frame();
      const now = size();
      stable = now === last ? stable + 1 : 0;
      last = now;
    }
  });
}

// What the window shows: the device pixel ratio, the room the page has and
// the picture's box on screen (CSS pixels and device pixels).
async function pictureOnScreen(page) {
  return page.evaluate(() => {
    const dpr = window.devicePixelRatio;
    const root = document.documentElement;
    const box = document.getElementById('screen').getBoundingClientRect();
    return {
      dpr, room: { width: root.clientWidth, height: root.clientHeight },
      box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom },
      device: { width: box.width * dpr, height: box.height * dpr },
    };
  });
}

module.exports = { openWindow, pictureOnScreen };
