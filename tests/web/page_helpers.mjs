// Helpers of the browser test and the browser benchmark: the page's static server (the same
// Python server tools/web runs), Debian's chromium through puppeteer-core, and PNG pixels.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = process.env.KELMAR_WEB_SITE || path.join(root, 'build-web/site');

// Serves the page on loopback at a free port; resolves to { url, stop }.
export function serve(dir = site) {
  return new Promise((resolve, reject) => {
    const p = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
                    { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error('the server did not start: ' + out)), 10000);
    p.stdout.on('data', (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => p.kill() });
      }
    });
    p.stderr.on('data', () => {});  // one line a request
    p.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch { /* the next name */ }
  }
  throw new Error('no chromium on PATH (tools/install-deps installs it)');
}

// Debian's chromium, headless, with software WebGL; nothing is downloaded.
export async function launch() {
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--disable-default-apps', '--mute-audio',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // chromium will not start as root otherwise
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelmar-chromium-'));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return browser;
}

// Decodes an 8-bit RGB or RGBA PNG (what chromium's screenshots are) into { w, h, px, channels }.
export function decodePng(buf) {
  let p = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (p < buf.length) {
    const len = buf.readUInt32BE(p);
    const kind = buf.toString('ascii', p + 4, p + 8);
    const body = buf.subarray(p + 8, p + 8 + len);
    if (kind === 'IHDR') {
      w = body.readUInt32BE(0);
      h = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG form');
      type = body[9];
    } else if (kind === 'IDAT') idat.push(body);
    p += 12 + len;
  }
  const ch = type === 6 ? 4 : type === 2 ? 3 : 0;
  if (!ch) throw new Error('unexpected PNG colour type ' + type);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = w * ch;
  const px = Buffer.alloc(h * stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= ch ? px[y * stride + x - ch] : 0;
      const b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= ch && y > 0 ? px[(y - 1) * stride + x - ch] : 0;
      let v = src[x];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + x] = v & 255;
    }
  }
  return { w, h, px, channels: ch };
}

// The share of pixels that are not near black, and how many different colours (coarsely) show.
export function pictureStats(png) {
  const { w, h, px, channels } = decodePng(png);
  let lit = 0;
  const colours = new Set();
  for (let i = 0; i < w * h; i++) {
    const r = px[i * channels], g = px[i * channels + 1], b = px[i * channels + 2];
    if (r + g + b > 60) lit++;
    colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
  }
  return { lit: lit / (w * h), colours: colours.size };
}

// Waits until fn (run in the page) returns a truthy value; that value.
export async function until(page, fn, arg, timeoutMs = 20000, what = 'a condition') {
  try {
    const h = await page.waitForFunction(fn, { timeout: timeoutMs, polling: 50 }, arg);
    return await h.jsonValue();
  } catch (e) {
    throw new Error(`timed out waiting for ${what}: ${e.message}`);
  }
}

// Headless chromium lets every page play sound at once; a person's browser waits for the first
// key, click or touch. This makes the page's sound contexts behave so (run before the page).
export function gestureAudioPolicy() {
  const Real = window.AudioContext;
  let gesture = false;
  const contexts = [];
  for (const t of ['keydown', 'mousedown', 'pointerdown', 'touchend']) {
    window.addEventListener(t, () => { gesture = true; }, true);
  }
  window.AudioContext = window.webkitAudioContext = function (...args) {
    const ctx = new Real(...args);
    const resume = ctx.resume.bind(ctx);
    ctx.resume = () => (gesture ? resume() : Promise.resolve());
    ctx.suspend();
    contexts.push(ctx);
    return ctx;
  };
  window.AudioContext.prototype = Real.prototype;
}

// The loudest RMS of the page's sound mix (emscripten's OpenAL context, before the output) over
// about a second: 0 when nothing is heard.
export function soundLevel(page) {
  return page.evaluate(() => new Promise((done) => {
    const ctx = AL.currentCtx, probe = ctx.audioCtx.createAnalyser();
    probe.fftSize = 2048;
    ctx.gain.connect(probe);
    const buf = new Float32Array(probe.fftSize);
    let loudest = 0, looks = 0;
    const timer = setInterval(() => {
      probe.getFloatTimeDomainData(buf);
      loudest = Math.max(loudest, Math.sqrt(buf.reduce((s, v) => s + v * v, 0) / buf.length));
      if (++looks < 20) return;
      clearInterval(timer);
      ctx.gain.disconnect(probe);
      done(loudest);
    }, 50);
  }));
}
