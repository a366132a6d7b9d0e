// The browser benchmark: the flight of bench/scenario_flight.h run in the page in headless
// chromium (through the test hook), as a ratio to the desktop's figure of the same flight
// (web_frame_cost_bench), and the download size of the page's files.
//   node bench/web_frame_cost.mjs [NATIVE_BENCH]
// Needs the page (tools/web --build-only), tests/web's npm package, and the native benchmark
// (cmake --build build --target web_frame_cost_bench; default build/bench/web_frame_cost_bench).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { root, site, serve, launch, until } from '../tests/web/page_helpers.mjs';

const native = process.argv[2] || path.join(root, 'build/bench/web_frame_cost_bench');
// Each page flies once untimed first: chromium compiles the page's WebAssembly with its fast
// baseline compiler and only later, in the background, optimises the hot functions, so a page's
// first flight (a quarter of a second of frames) mostly measures that compilation. A player's
// page is optimised within its first seconds; the figure is the best flight after the warm-up.
const pages = 2, flights = 4;

const files = ['index.html', 'page.js', 'kelmar.js', 'kelmar.wasm', 'kelmar.data'];
const bytes = files.reduce((n, f) => n + fs.statSync(path.join(site, f)).size, 0);
console.log(`page download: ${(bytes / 1048576).toFixed(2)} MB (${files.join(', ')})`);

const server = await serve();
const browser = await launch();
const perFrame = [], firstFlight = [];
try {
  for (let k = 0; k < pages; k++) {
    const page = await browser.newPage();
    await page.goto(server.url, { waitUntil: 'load' });
    await until(page, () => !!window.kelmarTest, null, 60000, 'the test hook');
    for (let f = 0; f <= flights; f++) {
      const r = await page.evaluate(() => window.kelmarTest.bench(50));
      if (!r.ok) throw new Error('the flight failed in the page: ' + r.error);
      (f === 0 ? firstFlight : perFrame).push(r.ms / r.frames);
      console.log(`page ${k + 1} flight ${f}${f === 0 ? ' (warm-up)' : ''}: ${r.frames} frames, ` +
                  `${(r.ms / r.frames).toFixed(4)} ms a frame, distance ${r.distance}`);
    }
    await page.close();
  }
} finally {
  await browser.close();
  server.stop();
}
const pageMs = Math.min(...perFrame);
const runs = perFrame.length;
console.log(`page: a fresh page's first flight ${Math.min(...firstFlight).toFixed(4)} ms a frame (best of ${pages})`);

if (!fs.existsSync(native)) {
  console.log(`page: ${pageMs.toFixed(4)} ms a frame (best of ${runs}); no native benchmark at ${native}`);
  process.exit(0);
}
const out = JSON.parse(execFileSync(native, ['--benchmark_format=json'], { encoding: 'utf8' })
  .replace(/^flight:.*$/gm, ''));
const nativeMs = out.benchmarks[0].ms_per_frame;
console.log(`native: ${nativeMs.toFixed(4)} ms a frame (best of ${out.benchmarks[0].iterations}); ` +
            `page: ${pageMs.toFixed(4)} ms a frame (best of ${runs})`);
console.log(`ratio page / native: ${(pageMs / nativeMs).toFixed(2)}`);
