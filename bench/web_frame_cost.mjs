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
const runs = 3;

const files = ['index.html', 'page.js', 'kelmar.js', 'kelmar.wasm', 'kelmar.data'];
const bytes = files.reduce((n, f) => n + fs.statSync(path.join(site, f)).size, 0);
console.log(`page download: ${(bytes / 1048576).toFixed(2)} MB (${files.join(', ')})`);

const server = await serve();
const browser = await launch();
const perFrame = [];
try {
  for (let k = 0; k < runs; k++) {
    const page = await browser.newPage();
    await page.goto(server.url, { waitUntil: 'load' });
    await until(page, () => !!window.kelmarTest, null, 60000, 'the test hook');
    const r = await page.evaluate(() => window.kelmarTest.bench(50));
    if (!r.ok) throw new Error('the flight failed in the page: ' + r.error);
    perFrame.push(r.ms / r.frames);
    console.log(`page: ${r.frames} frames, ${(r.ms / r.frames).toFixed(4)} ms a frame, distance ${r.distance}`);
    await page.close();
  }
} finally {
  await browser.close();
  server.stop();
}
const pageMs = Math.min(...perFrame);

if (!fs.existsSync(native)) {
  console.log(`page: ${pageMs.toFixed(4)} ms a frame (best of ${runs}); no native benchmark at ${native}`);
  process.exit(0);
}
const out = JSON.parse(execFileSync(native, ['--benchmark_format=json'], { encoding: 'utf8' })
  .replace(/^flight:.*$/gm, ''));
const nativeMs = out.benchmarks[0].ms_per_frame;
console.log(`native: ${nativeMs.toFixed(4)} ms a frame; page: ${pageMs.toFixed(4)} ms a frame (best of ${runs})`);
console.log(`ratio page / native: ${(pageMs / nativeMs).toFixed(2)}`);
