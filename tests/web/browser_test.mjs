// The browser test: the served page in Debian's chromium (headless, software WebGL), played with
// real keys. It waits for the logo, plays the opening to the planet room and flies, reads game fields through
// the page's test hook (window.kelmarTest), looks at screenshots, reloads and finds the save, and
// runs scenario scripts in the page with the same results as the desktop's scenario runner.
// Any console error fails it. Run: node --test tests/web/ (after tools/web --build-only).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { root, site, serve, launch, pictureStats, until, gestureAudioPolicy, soundLevel } from './page_helpers.mjs';

const shots = process.env.KELMAR_WEB_SHOTS || path.join(path.dirname(site), 'screenshots');
const runner = process.env.KELMAR_SCENARIO_RUNNER || path.join(root, 'build-test/scenario_runner');

let server, browser, page;
const consoleErrors = [];

function watch(p) {
  p.on('console', (m) => {
    // Errors, and the runtime's word that an asset could not be read.
    if (m.type() === 'error' || /^assets: /.test(m.text())) consoleErrors.push(m.text());
  });
  p.on('pageerror', (e) => consoleErrors.push('page error: ' + e.message));
  p.on('requestfailed', (r) => consoleErrors.push('request failed: ' + r.url()));
}

const query = (name) => page.evaluate((n) => window.kelmarTest.query(n), name);
const num = async (name) => Number(await query(name));
const waitQuery = (name, want, ms = 20000) =>
  until(page, ([n, w]) => window.kelmarTest && window.kelmarTest.query(n) === w, [name, want], ms,
        `${name} == ${want}`);

async function shot(name, min = 0.05) {
  fs.mkdirSync(shots, { recursive: true });
  const png = await page.screenshot({ path: path.join(shots, name + '.png') });
  const s = pictureStats(png);
  assert.ok(s.lit > min && s.colours > 8, `${name}: the picture is (nearly) black: ${JSON.stringify(s)}`);
  return s;
}

// The INI keys of a plain INI text, as "section/key".
function iniKeys(text) {
  const keys = new Map();
  let sec = '';
  for (const line of text.split('\n')) {
    const m = /^\[(.*)\]$/.exec(line.trim());
    if (m) sec = m[1];
    else if (line.includes('=')) keys.set(sec + '/' + line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1).trim());
  }
  return keys;
}

// A press on the canvas at a point of the game's GUI.
async function clickGui(gx, gy) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const gw = await num('gui_w'), gh = await num('gui_h');
  await page.mouse.click(box.x + (gx * box.w) / gw, box.y + (gy * box.h) / gh);
}

// The opening's name window: the box opens the keyboard, the name is typed on the page's
// keyboard, Return stores it, OK closes the window.
async function enterName(name) {
  const cx = (await num('gui_w')) / 2;
  await clickGui(cx, 155);
  await waitQuery('virtual_keyboard_active', '1');
  await page.keyboard.type(name, { delay: 40 });
  await page.keyboard.press('Enter');
  await waitQuery('settings.player_name', name);
  await new Promise((r) => setTimeout(r, 100));
  await clickGui(cx, 419);
  await waitQuery('count.player_name_entry', '0');
}

async function interactKey() {
  await page.keyboard.down('KeyE');
  await new Promise((r) => setTimeout(r, 60));
  await page.keyboard.up('KeyE');
}

// Whether the orbit waits for a launch: the briefing's launch button with no dialog over it, or
// the ship menu whole and free of windows.
async function launchWaits() {
  if ((await query('count.dialog_ctrl')) !== '0') return false;
  if ((await query('count.btn_launch')) === '1') return true;
  return (await query('count.menu_orbit')) === '1' && (await query('menu_orbit.menu_alpha')) === '1' &&
         (await query('menu_orbit.menu_click_active')) === '1' && (await query('settings.pop_window_active')) === '0';
}

// Launches from orbit with the interact key and takes the landing-zone choice as it opens, until
// the planet room.
async function launchToPlanet() {
  const end = Date.now() + 60000;
  while ((await query('room')) !== 'room_planet') {
    if (Date.now() > end) throw new Error('timed out launching to the planet room');
    if (await launchWaits()) await interactKey();
    else if ((await query('landzone_select.bg_ready')) === '1') await interactKey();
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Dismisses each line of the story's dialog bar with the interact key, as a player reads them,
// names the hero when asked and launches from orbit, until the page answers true for fn.
async function readDialogsUntil(fn, what, ms = 120000) {
  const end = Date.now() + ms;
  while (!(await page.evaluate(fn))) {
    if (Date.now() > end) throw new Error('timed out reading the dialogs until ' + what);
    if ((await query('count.player_name_entry')) === '1') await enterName('Kelmar');
    if ((await query('dialog_ctrl.text_status[0]')) === '2' || (await launchWaits())) await interactKey();
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A new player's opening: OK on the language choice, a press on the title, the wake-up and the
// briefing read through; the launch, then the planet room, and the first landing's conversation.
async function playOpening() {
  await waitQuery('room', 'room_space', 30000);
  await until(page, () => window.kelmarTest.query('space_warp.language_select') === '1' &&
                          Number(window.kelmarTest.query('fade_ctrl.fade_alpha')) <= 0,
              null, 20000, 'the language choice');
  await shot('language_choice', 0.01);  // words and a button on black
  await clickGui((await num('gui_w')) / 2, 300);
  await waitQuery('space_warp.language_select', '0');
  await waitQuery('space_warp.allow_start', '1');
  await shot('title');
  await clickGui(300, 200);
  await readDialogsUntil(() => window.kelmarTest.query('room') === 'room_planet', 'the planet room');
  await readDialogsUntil(() => window.kelmarTest.query('game_main.status_gameplay') === '2', 'the run');
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'kelmar.wasm')), `no page in ${site}: run tools/web --build-only`);
  server = await serve();
  browser = await launch();
  page = await browser.newPage();
  await page.evaluateOnNewDocument(gestureAudioPolicy);
  watch(page);
  await page.setViewport({ width: 1280, height: 720 });
});

after(async () => {
  await browser?.close();
  server?.stop();
});

test('the page starts the game at the logo and says it runs in a browser', async () => {
  await page.goto(server.url, { waitUntil: 'load' });
  await until(page, () => !!window.kelmarTest, null, 30000, 'the test hook');
  await waitQuery('room', 'room_logo');
  assert.equal(await num('os_config'), 1);            // a desktop system's browser
  assert.equal(await num('fullscreen_display'), 0);   // no fullscreen hint in a browser
  assert.equal(await num('interpolate_switch'), 0);
  await until(page, () => Number(window.kelmarTest.query('frame')) > 90, null, 20000, 'the logo shown');
  await shot('logo', 0.02);
  const file = await query('file');
  assert.match(file, /playerID=/, 'the plain save savehtml5.ini exists with a player id');
});

test('the sound starts at the first key, with the loops that began before it', async () => {
  // The logo hands on to the title by itself; the opening's theme loops in silence until the
  // player's first key, and is heard from then on (the run's loops are checked below).
  await waitQuery('room', 'room_space', 30000);
  await waitQuery('space_warp.language_select', '1');
  assert.equal(await page.evaluate(() => window.kelmarTest.audioUnlocked()), false);
  assert.equal(await page.evaluate(() => window.kelmarTest.audioLoops()), 0);
  assert.equal(await soundLevel(page), 0, 'nothing is heard before the first key');
  await page.keyboard.press('Enter');
  await until(page, () => window.kelmarTest.audioUnlocked(), null, 15000, 'the sound unlocked');
  await until(page, () => window.kelmarTest.audioLoops() >= 1, null, 15000, 'the theme moved to the sound device');
  const level = await soundLevel(page);
  assert.ok(level > 0.01, `the theme is heard: the mix's level is ${level}`);
});

test('a new player plays the opening to the planet room', async () => {
  await playOpening();
  assert.match(await query('file'), /player_name="Kelmar"/, 'the name typed in the page is saved');
  await until(page, () => window.kelmarTest.query('game_main.status_gameplay') === '2', null, 30000, 'the run to start');
  await until(page, () => window.kelmarTest.audioLoops() >= 2, null, 15000, 'the run\'s loops heard');
});

test('the keys fly the astronaut in the planet room', async () => {
  // The go-left key (A) flies him forward: past the middle of the screen the world scrolls. A
  // key held from before he takes control is not his, so it goes down once he has it.
  await until(page, () => window.kelmarTest.query('astronaut.control_active') === '1', null, 30000, 'control');
  await new Promise((r) => setTimeout(r, 1000));
  const d0 = await num('game_main.distance_traveled');
  await page.keyboard.down('KeyA');
  await until(page, (d) => Number(window.kelmarTest.query('game_main.distance_traveled')) > d + 100, d0, 45000,
              'the world to scroll');
  assert.equal(await num('game_main.world_moving'), 1);
  await shot('flight');
  await page.keyboard.up('KeyA');
  assert.equal(await num('game_main.astronaut_flying_01'), 1);
  assert.ok(await num('game_main.meters_traveled') > 0);
});

test('the pause menu has no quit button in a browser', async () => {
  await page.keyboard.press('Escape');
  await until(page, () => Number(window.kelmarTest.query('count.button_pause')) >= 3, null, 15000, 'the pause menu');
  assert.equal(await num('count.button_quit'), 0);
  await shot('pause');
  // Resume with the mouse: GUI (80, 235) is inside the Resume button, through the letterbox.
  const at = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const s = r.width / Number(window.kelmarTest.query('gui_w'));
    return { x: r.left + 80 * s, y: r.top + 235 * s };
  });
  await page.mouse.click(at.x, at.y);
  await until(page, () => Number(window.kelmarTest.query('count.button_pause')) === 0, null, 15000, 'the resume');
});

test('losing the focus pauses the game (the system\'s pause)', async () => {
  await until(page, () => Number(window.kelmarTest.query('count.button_pause')) === 0, null, 15000, 'no pause menu');
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await until(page, () => Number(window.kelmarTest.query('count.button_pause')) >= 3, null, 15000, 'the pause menu');
  await page.keyboard.press('Escape');
  await until(page, () => Number(window.kelmarTest.query('count.button_pause')) === 0, null, 15000, 'the game again');
});

test('the fullscreen button and F10 use the browser\'s fullscreen', async () => {
  const full = () => page.evaluate(() => !!document.fullscreenElement);
  await page.click('#fullscreen');
  await until(page, () => !!document.fullscreenElement, null, 15000, 'fullscreen from the button');
  assert.equal(await num('count.button_pause'), 0, 'the button takes the focus off the canvas, not off the window');
  await page.keyboard.press('F10');  // the game's own toggle: out at once
  await until(page, () => !document.fullscreenElement, null, 15000, 'F10 leaving fullscreen');
  // In again: the game reads F10 in a frame, and the page carries the request out at the key's
  // release (a browser's fullscreen needs a gesture).
  await page.keyboard.down('F10');
  await until(page, () => window.kelmarTest.fullscreenPending(), null, 15000, 'the game asking');
  await page.keyboard.up('F10');
  await until(page, () => !!document.fullscreenElement, null, 15000, 'F10 entering fullscreen');
  assert.equal(await full(), true);
  await page.evaluate(() => document.exitFullscreen());
  await until(page, () => !document.fullscreenElement, null, 15000, 'fullscreen left');
});

test('the save is still there after a reload', async () => {
  const before = iniKeys(await query('file'));
  assert.ok(before.has('settings/playerID'));
  await until(page, () => !window.kelmarTest.storageBusy(), null, 20000, 'the save stored');
  await page.reload({ waitUntil: 'load' });
  await until(page, () => !!window.kelmarTest, null, 30000, 'the test hook');
  await waitQuery('room', 'room_logo');
  const afterReload = iniKeys(await query('file'));
  for (const [k, v] of before) assert.ok(afterReload.has(k), `the key ${k} is kept`);
  assert.equal(afterReload.get('settings/playerID'), before.get('settings/playerID'), 'the same player');
});

test('the page follows resizes and keeps the game letterboxed', async () => {
  for (const [w, h] of [[1280, 720], [1000, 900], [844, 390]]) {
    await page.setViewport({ width: w, height: h });
    await new Promise((r) => setTimeout(r, 300));
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    });
    assert.ok(Math.abs(box.w / box.h - 16 / 9) < 0.02, `the aspect at ${w}x${h}: ${JSON.stringify(box)}`);
    assert.ok(Math.abs(box.x * 2 + box.w - w) <= 2 && Math.abs(box.y * 2 + box.h - h) <= 2, 'centred');
    assert.ok(box.w >= w - 2 || box.h >= h - 2, 'as large as the page allows');
  }
  await page.setViewport({ width: 1280, height: 720 });
});

// The scenario scripts run in the page (headless inside it, the driven clock) give what the
// desktop's scenario runner gives: the start-up, a run, and a browser's restart of a run's loops.
for (const script of ['tests/frame/first_start.scn', 'tests/run/test_game_main_run.scn',
                      'tests/run/run_browser_loops.scn']) {
  test(`the scenario ${script} gives the same results in the page`, async () => {
    const text = fs.readFileSync(path.join(root, script), 'utf8');
    const inPage = await page.evaluate((t) => window.kelmarTest.scenario(t), text);
    assert.ok(inPage.ok, `in the page: ${inPage.error}`);
    if (fs.existsSync(runner)) {
      const native = execFileSync(runner, [path.join(root, script)], { encoding: 'utf8' });
      assert.equal(inPage.printed.trim(), native.trim());
    }
    await page.reload({ waitUntil: 'load' });
    await until(page, () => !!window.kelmarTest, null, 30000, 'the test hook');
  });
}

test('screenshots at a phone\'s size', async () => {
  for (const [name, w, h] of [['phone_portrait', 390, 844], ['phone_landscape', 844, 390]]) {
    await page.setViewport({ width: w, height: h, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await page.reload({ waitUntil: 'load' });
    await waitQuery('room', 'room_logo', 30000);
    await until(page, () => Number(window.kelmarTest.query('frame')) > 90, null, 20000, 'the logo shown');
    await shot(name, 0.01);
  }
  // The planet room on the phone held sideways, after the ship menu's launch.
  await page.keyboard.press('Enter');
  await waitQuery('room', 'room_space', 30000);
  await launchToPlanet();
  await until(page, () => window.kelmarTest.query('game_main.status_gameplay') === '2', null, 30000, 'the run');
  await new Promise((r) => setTimeout(r, 1500));
  await shot('phone_landscape_planet', 0.3);
});

test('no console errors', () => {
  assert.deepEqual(consoleErrors, []);
});
