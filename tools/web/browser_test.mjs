// The browser build played as on a phone: Debian's chromium, headless, on touch screens of
// three sizes, driven by playwright-core with finger presses held as a player's are; and the
// page as a host serves it, installable and offline.
//   node --test tools/web/browser_test.mjs      (tools/web.sh --test runs it)
// Environment: SKYVALE_WEB_BUILD (default build-web), SKYVALE_WEB_SHOTS (screenshots, default
// build-web/shots), CHROMIUM (default /usr/bin/chromium).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {cp, mkdir, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {request as httpRequest} from 'node:http';
import zlib from 'node:zlib';
import {join} from 'node:path';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

const BUILD = process.env.SKYVALE_WEB_BUILD || 'build-web';
const SHOTS = process.env.SKYVALE_WEB_SHOTS || join(BUILD, 'shots');
const SCREEN = {width: 360, height: 640, scale: 1};
// The phones the page is played on: CSS size, device pixel ratio, the notch's and the home
// bar's insets.
const PHONES = [
  {width: 360, height: 640, scale: 1, insets: {top: 24, bottom: 0, left: 0, right: 0}},
  {width: 390, height: 844, scale: 3, insets: {top: 47, bottom: 34, left: 0, right: 0}},
  {width: 412, height: 915, scale: 2.6, insets: {top: 32, bottom: 24, left: 0, right: 0}},
];
// A quicker touch is not seen: the game reads its input once a frame.
const PRESS_MS = 150;
const FPS_SECONDS = 10;
// The menu's buttons answer once its opening fade is over.
const MENU_FADE_MS = 2500;
// The level's start ("ready !") and the overlay's slide take about this long.
const LEVEL_READY_MS = 2500;
const OVERLAY_MS = 800;
// Saves are copied to IndexedDB a moment after each write.
const SAVE_MS = 1000;
const MENU = 'Skyvale_Menu_2.0';
const LEVEL = 'Skyvale2.0';
// Where the test touches, as fractions of the screen from its top-left.
const TOUCH = {
  skipIntro: [0.5, 0.5],
  touchToPlay: [0.5, 0.665],
  rightHalf: [0.83, 0.62],
  resume: [0.5, 0.5],
  soundToggle: [0.32, 0.72],
};
// Screen boxes (fractions: left, top, width, height) and colours the test reads the game by.
const SOUND_TOGGLE_BOX = [0.25, 0.68, 0.14, 0.078];
// The red slash over the sound button's speaker when the sound is off.
const SOUND_OFF_SLASH = [0xe8, 0x44, 0x3a];
const SLASH_PIXELS = 100;
const SHIP_HULL = [0xf0, 0x6c, 0x51];
const OVERLAY_FRAME = [0x7a, 0x5c, 0xb8];
// The overlay's frame covers many thousand pixels; the level shows none of its colour.
const OVERLAY_PIXELS = 1000;
const HOLD_MS = 1200;

class Phone {
  constructor(page, cdp, screen) {
    this.page = page;
    this.cdp = cdp;
    this.screen = screen;
    this.box = {x: 0, y: 0, width: screen.width, height: screen.height}; // the game's canvas on the page
    this.lines = [];
    this.warnings = []; // what the page logged as warnings or errors
    page.on('console', message => {
      this.lines.push(message.text());
      if (['error', 'warning'].includes(message.type())) this.warnings.push(message.text());
    });
    page.on('pageerror', error => {
      this.lines.push('PAGE ERROR: ' + error.message + '\n' + error.stack);
      this.warnings.push(error.message);
    });
  }

  static async open(browser, screen = SCREEN, context = null) {
    context ??= await browser.newContext({viewport: {width: screen.width, height: screen.height}, hasTouch: true,
                                          isMobile: true, deviceScaleFactor: screen.scale});
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    if (screen.insets) {
      const i = screen.insets;
      await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: i.top, topMax: i.top, bottom: i.bottom,
        bottomMax: i.bottom, left: i.left, leftMax: i.left, right: i.right, rightMax: i.right}});
    }
    return new Phone(page, cdp, screen);
  }
  // Where the game's canvas lies on the page (read once the page shows it).
  async measure() {
    this.box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {x: r.x, y: r.y, width: r.width, height: r.height};
    });
    return this.box;
  }

  // Fractions of the game's screen into the page's points; a finger may lie off the game.
  points(fingers) {
    return fingers.map(([x, y], id) => ({x: this.box.x + x * this.box.width, y: this.box.y + y * this.box.height, id}));
  }
  // A finger at page points (CSS pixels), held for `ms`.
  async holdAtPage(x, y, ms) {
    await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y, id: 0}]});
    await this.page.waitForTimeout(ms);
    await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }
  // Fingers down at these places (fractions of the screen), held for `ms`, then lifted.
  async hold(fingers, ms = PRESS_MS) {
    await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: this.points(fingers)});
    await this.page.waitForTimeout(ms);
    await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }
  press(at) { return this.hold([at]); }

  // Resolves with the index of the first log line (from `from` on) that matches.
  async waitForLine(match, {from = 0, timeout = 30000} = {}) {
    const found = () => this.lines.findIndex((line, i) => i >= from && (typeof match === 'string' ? line === match : match.test(line)));
    const deadline = Date.now() + timeout;
    while (found() < 0) {
      if (Date.now() > deadline) assert.fail(`no log line ${match} within ${timeout} ms; the log:\n${this.lines.join('\n')}`);
      await this.page.waitForTimeout(50);
    }
    return found();
  }
  sceneStarted(name, options) { return this.waitForLine(`Scene: ${name}`, options); }
  async shot(name) { await this.page.screenshot({path: join(SHOTS, `${name}.png`)}); }
  // Frames drawn by the page over `seconds`.
  frames(seconds) {
    return this.page.evaluate(ms => new Promise(done => {
      let count = 0;
      const start = performance.now();
      const tick = () => (performance.now() - start < ms ? (count++, requestAnimationFrame(tick)) : done(count));
      requestAnimationFrame(tick);
    }), seconds * 1000);
  }
}

// The game's picture as the player sees it, decoded in the page: {width, height, data}.
async function picture(phone) {
  const png = (await phone.page.screenshot({clip: phone.box, scale: 'css'})).toString('base64');
  return phone.page.evaluate(async png => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const c = canvas.getContext('2d');
    c.drawImage(image, 0, 0);
    return {width: image.width, height: image.height, data: Array.from(c.getImageData(0, 0, image.width, image.height).data)};
  }, png);
}

// The pixels of one colour (within a small tolerance): how many, and their middle.
function pixelsOf(shot, [r, g, b]) {
  let x = 0, y = 0, count = 0;
  for (let i = 0; i < shot.data.length; i += 4) {
    const near = Math.abs(shot.data[i] - r) + Math.abs(shot.data[i + 1] - g) + Math.abs(shot.data[i + 2] - b) < 24;
    if (!near) continue;
    x += (i / 4) % shot.width;
    y += Math.floor(i / 4 / shot.width);
    count++;
  }
  return {count, x: x / count / shot.width, y: y / count / shot.height};
}

// One box of the picture, as a picture of its own.
function boxOf(shot, [left, top, width, height]) {
  const x0 = Math.round(left * shot.width), y0 = Math.round(top * shot.height);
  const w = Math.round(width * shot.width), h = Math.round(height * shot.height);
  const data = [];
  for (let y = y0; y < y0 + h; y++) data.push(...shot.data.slice((y * shot.width + x0) * 4, (y * shot.width + x0 + w) * 4));
  return {width: w, height: h, data};
}
const soundIsOff = shot => pixelsOf(boxOf(shot, SOUND_TOGGLE_BOX), SOUND_OFF_SLASH).count > SLASH_PIXELS;

test('Skyvale in a phone browser', async t => {
  await mkdir(SHOTS, {recursive: true});
  const server = await serve(BUILD);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const phone = await Phone.open(browser);
  t.after(async () => {
    await browser.close();
    server.close();
  });

  await t.test('the page loads and the menu shows', async () => {
    const start = Date.now();
    await phone.page.goto(url);
    await phone.sceneStarted('Skyvale_Splash', {timeout: 60000});
    console.log(`the splash (the game's first scene) started ${Date.now() - start} ms after navigation`);
    await phone.shot('1-splash');
    await phone.sceneStarted(MENU);
    const menuMs = await phone.page.evaluate(() => new Promise(done => requestAnimationFrame(() => done(performance.now()))));
    console.log(`time to the first menu frame: ${Math.round(menuMs)} ms after navigation (the splash shows for 4 s before it)`);
    await phone.page.waitForTimeout(1000);
    await phone.shot('2-menu');
    const alarming = phone.warnings;
    assert.deepEqual(alarming, [], 'nothing alarming is logged before the first touch');
  });

  // From the menu's intro (each run starts with it) into the first level by touch.
  async function intoTheLevel(shot) {
    const from = phone.lines.length;
    await phone.press(TOUCH.skipIntro);
    await phone.page.waitForTimeout(MENU_FADE_MS);
    await phone.shot(shot);
    await phone.press(TOUCH.touchToPlay);
    await phone.sceneStarted(LEVEL, {from});
    await phone.page.waitForTimeout(LEVEL_READY_MS);
  }

  await t.test('touches go from the start screen into a level', async () => {
    await intoTheLevel('3-start-screen');
    await phone.shot('4-level');
    assert.ok(phone.lines.some(line => line.startsWith('Audio: mixing to the sound device')), 'the first touch opens the sound');
  });

  await t.test('holding the right half moves the ship up and to the right', async () => {
    const before = pixelsOf(await picture(phone), SHIP_HULL);
    assert.ok(before.count > 10, `the ship shows (${before.count} pixels of its hull)`);
    await phone.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: phone.points([TOUCH.rightHalf])});
    await phone.page.waitForTimeout(HOLD_MS);
    const after = pixelsOf(await picture(phone), SHIP_HULL);
    await phone.shot('5-right-half-held');
    await phone.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    console.log(`ship from (${before.x.toFixed(3)}, ${before.y.toFixed(3)}) to (${after.x.toFixed(3)}, ${after.y.toFixed(3)})`);
    assert.ok(after.count > 10, 'the ship still shows');
    assert.ok(after.x > before.x + 0.02, 'it went right');
    assert.ok(after.y < before.y - 0.02, 'it went up');
  });

  await t.test(`the frame rate over ${FPS_SECONDS} s of the level`, async () => {
    const frames = await phone.frames(FPS_SECONDS);
    console.log(`fps in the level: ${(frames / FPS_SECONDS).toFixed(1)} (${frames} frames in ${FPS_SECONDS} s)`);
    assert.ok(frames > 0);
  });

  await t.test('the back key pauses and the overlay answers touches', async () => {
    assert.ok(pixelsOf(await picture(phone), OVERLAY_FRAME).count < OVERLAY_PIXELS, 'no overlay while playing');
    await phone.page.keyboard.press('Escape');
    await phone.page.waitForTimeout(OVERLAY_MS);
    const paused = await picture(phone);
    await phone.shot('6-paused');
    assert.ok(pixelsOf(paused, OVERLAY_FRAME).count > OVERLAY_PIXELS, 'the pause overlay shows');
    await phone.press(TOUCH.soundToggle);
    await phone.page.waitForTimeout(OVERLAY_MS);
    const toggled = await picture(phone);
    await phone.shot('7-sound-toggled');
    assert.ok(!soundIsOff(paused), 'the sound is on at first');
    assert.ok(soundIsOff(toggled), 'its button turns it off');
    await phone.press(TOUCH.resume);
    await phone.page.waitForTimeout(OVERLAY_MS);
    await phone.shot('8-resumed');
    assert.ok(pixelsOf(await picture(phone), OVERLAY_FRAME).count < OVERLAY_PIXELS, 'resume takes the overlay away');
  });

  await t.test("the level's settings and progress are there after a reload", async () => {
    await phone.page.waitForTimeout(SAVE_MS);
    const from = phone.lines.length;
    await phone.page.reload();
    await phone.sceneStarted(MENU, {from, timeout: 60000});
    await intoTheLevel('9-start-screen-after-reload');
    await phone.page.keyboard.press('Escape');
    await phone.page.waitForTimeout(OVERLAY_MS);
    const paused = await picture(phone);
    await phone.shot('10-paused-after-reload');
    assert.ok(soundIsOff(paused), 'the sound is still off');
    await phone.press(TOUCH.resume);
    await phone.page.waitForTimeout(OVERLAY_MS);
    await phone.shot('11-resumed-after-reload');
    assert.ok(pixelsOf(await picture(phone), OVERLAY_FRAME).count < OVERLAY_PIXELS, 'and the level goes on');
  });
});

const launch = () => chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const overlayShows = async phone => pixelsOf(await picture(phone), OVERLAY_FRAME).count > OVERLAY_PIXELS;
const shipAt = async phone => pixelsOf(await picture(phone), SHIP_HULL);

async function toTheMenu(phone, url, {reload = false} = {}) {
  const from = phone.lines.length;
  if (reload) await phone.page.reload();
  else await phone.page.goto(url);
  await phone.sceneStarted(MENU, {from, timeout: 60000});
  await phone.measure();
}

// From the menu's intro into the first level by touch.
async function intoTheLevel(phone, shot) {
  const from = phone.lines.length;
  await phone.press(TOUCH.skipIntro);
  await phone.page.waitForTimeout(MENU_FADE_MS);
  if (shot) await phone.shot(shot);
  await phone.press(TOUCH.touchToPlay);
  await phone.sceneStarted(LEVEL, {from});
  await phone.page.waitForTimeout(LEVEL_READY_MS);
}

// One raw request: {status, headers, body} as the server sent them (nothing decoded).
function get(port, path, headers = {}) {
  return new Promise((done, fail) => {
    httpRequest({host: '127.0.0.1', port, path, headers}, response => {
      const parts = [];
      response.on('data', part => parts.push(part));
      response.on('end', () => done({status: response.statusCode, headers: response.headers, body: Buffer.concat(parts)}));
    }).on('error', fail).end();
  });
}

test('the folder is served as a static host should', async t => {
  const server = await serve(BUILD);
  t.after(() => server.close());
  const port = server.address().port;
  const page = await get(port, '/');
  const build = JSON.parse(page.body.toString().match(/window\.SKYVALE_BUILD = (\{.*\});/)[1]);
  const hash = build.files['skyvale.wasm'].hash;

  const plain = await get(port, '/skyvale.wasm');
  assert.equal(plain.headers['content-type'], 'application/wasm');
  assert.equal(plain.headers['content-encoding'], undefined, 'sent as it is to a browser that asks for no encoding');
  assert.equal(plain.headers['cache-control'], 'no-cache', 'a URL without its hash is checked again');
  assert.ok(plain.headers.etag && plain.headers['last-modified'], 'with validators');
  assert.equal(plain.body.length, build.files['skyvale.wasm'].size);
  const brotli = await get(port, '/skyvale.wasm', {'accept-encoding': 'gzip, deflate, br'});
  assert.equal(brotli.headers['content-encoding'], 'br');
  assert.ok(zlib.brotliDecompressSync(brotli.body).equals(plain.body), 'the brotli copy is the same file');
  const gzip = await get(port, '/skyvale.wasm', {'accept-encoding': 'gzip'});
  assert.equal(gzip.headers['content-encoding'], 'gzip');
  assert.ok(zlib.gunzipSync(gzip.body).equals(plain.body), 'so is the gzip one');
  assert.notEqual(brotli.headers.etag, gzip.headers.etag, 'each encoding has its own validator');
  console.log(`skyvale.wasm: ${plain.body.length} bytes, ${gzip.body.length} gzip, ${brotli.body.length} brotli`);

  const again = await get(port, '/skyvale.wasm', {'accept-encoding': 'br', 'if-none-match': brotli.headers.etag});
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const since = await get(port, '/skyvale.wasm', {'if-modified-since': plain.headers['last-modified']});
  assert.equal(since.status, 304);
  assert.equal((await get(port, `/skyvale.wasm?v=${hash}`)).headers['cache-control'], 'public, max-age=31536000, immutable',
               'the URL naming the content kept for good');
  assert.equal((await get(port, '/skyvale.wasm?v=0000')).headers['cache-control'], 'no-cache', 'an older hash is not');
  assert.equal((await get(port, '/../README.md')).status, 404);
  // what a phone downloads before the menu, as the precompressed copies are sent
  const sizes = JSON.parse(await readFile(join(BUILD, 'sizes.json'), 'utf8'));
  const first = sizes.filter(r => [...build.startup, 'index.html', 'page.js'].includes(r.name)).reduce((s, r) => s + r.brotli, 0);
  console.log(`before the menu: ${(first / 1e6).toFixed(2)} MB brotli; later: ${build.later.map(f => f.name).join(', ')}`);
  assert.ok(first <= 3.5e6, `at most 3.5 MB brotli before the menu (${first} bytes)`);
  assert.ok(build.later.length > 0 && build.later.every(f => !build.startup.includes(f.name)), 'the levels\' music comes later');
  const zip = await get(port, '/skyvale-web.zip');
  assert.equal(zip.status, 200);
  assert.equal(zip.body.subarray(0, 4).toString('latin1'), 'PK\x03\x04', 'the zip for any static host');
});

test('the page is an installable app', async t => {
  const server = await serve(BUILD);
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    server.close();
  });
  const phone = await Phone.open(browser);
  await phone.page.goto(`http://127.0.0.1:${server.address().port}/`);
  const found = await phone.page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const base = new URL(document.querySelector('link[rel=manifest]').href);
    const icons = await Promise.all(manifest.icons.map(async icon => {
      const image = new Image();
      image.src = new URL(icon.src, base).href;
      await image.decode();
      return {...icon, width: image.naturalWidth, height: image.naturalHeight};
    }));
    return {manifest, icons};
  });
  const {manifest, icons} = found;
  assert.equal(manifest.name, 'Skyvale');
  assert.ok(manifest.short_name && manifest.short_name.length <= 12);
  assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
  assert.equal(manifest.orientation, 'portrait');
  for (const colour of [manifest.background_color, manifest.theme_color]) assert.match(colour, /^#[0-9a-f]{6}$/);
  for (const icon of icons) assert.equal(`${icon.width}x${icon.height}`, icon.sizes, `${icon.src} is as large as it says`);
  for (const size of ['192x192', '512x512']) assert.ok(icons.some(i => i.sizes === size && i.purpose === 'any'), size);
  assert.ok(icons.some(i => i.purpose === 'maskable'), 'and a maskable one');
});

for (const screen of PHONES) {
  const name = `${screen.width}x${screen.height}@${screen.scale}`;
  test(`a ${name} phone: the menu, a level by touch, a touch in the bars, the notch kept clear`, async t => {
    await mkdir(SHOTS, {recursive: true});
    const server = await serve(BUILD);
    const browser = await launch();
    t.after(async () => {
      await browser.close();
      server.close();
    });
    const phone = await Phone.open(browser, screen);
    await toTheMenu(phone, `http://127.0.0.1:${server.address().port}/`);
    const {insets} = screen, box = phone.box;
    assert.ok(box.y >= insets.top - 0.5 && box.y + box.height <= screen.height - insets.bottom + 0.5 &&
              box.x >= insets.left - 0.5 && box.x + box.width <= screen.width - insets.right + 0.5,
              `the game (its timer and pause button with it) keeps inside the safe area: ${JSON.stringify(box)}`);
    await phone.page.waitForTimeout(1000);
    await phone.shot(`${name}-menu`);
    await intoTheLevel(phone);
    await phone.shot(`${name}-level`);
    // a thumb below (or beside) the game, on the right: the right half thrusts
    const bottomBar = screen.height - (box.y + box.height);
    const [x, y] = bottomBar >= 8 ? [box.x + 0.83 * box.width, box.y + box.height + bottomBar / 2]
                                  : [box.x + box.width + (screen.width - box.x - box.width) / 2, box.y + 0.62 * box.height];
    assert.ok(x > box.x + box.width || y > box.y + box.height, `the test touches outside the game (${x}, ${y})`);
    const before = await shipAt(phone);
    await phone.holdAtPage(x, y, HOLD_MS);
    const after = await shipAt(phone);
    console.log(`${name}: a touch at (${x.toFixed(0)}, ${y.toFixed(0)}) moved the ship from y ${before.y.toFixed(3)} to ${after.y.toFixed(3)}`);
    assert.ok(before.count > 10 && after.count > 10, 'the ship shows');
    assert.ok(after.y < before.y - 0.02, 'a touch in the bar thrusts');
  });
}

test('a phone game, not a page: hidden, back, turned on its side, and offline', async t => {
  await mkdir(SHOTS, {recursive: true});
  let offline = false;
  const server = await serve(BUILD, 0, {offline: () => offline});
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    server.close();
  });
  const screen = PHONES[1];
  const phone = await Phone.open(browser, screen);
  await toTheMenu(phone, url);
  await intoTheLevel(phone);
  assert.ok(!(await overlayShows(phone)), 'playing');
  const laterFiles = () => phone.page.evaluate(() => Module.page.state().later);
  assert.match(await laterFiles(), /^([1-9]\d*)\/\1$/, 'the levels\' music was fetched once the menu showed');
  const resume = async () => {
    await phone.press(TOUCH.resume);
    await phone.page.waitForTimeout(OVERLAY_MS);
    assert.ok(!(await overlayShows(phone)), 'resumed');
  };

  await t.test('hidden, the level pauses and the sound stops; shown, the sound comes back', async () => {
    const hide = hidden => phone.page.evaluate(hidden => {
      Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: hidden ? 'hidden' : 'visible', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const sound = () => phone.page.evaluate(() => Module.page.state().contexts);
    assert.ok((await sound()).includes('running'), `the sound plays: ${await sound()}`);
    await hide(true);
    await phone.page.waitForTimeout(300);
    assert.ok(!(await sound()).includes('running'), `hidden, no sound: ${await sound()}`);
    await hide(false);
    await phone.page.waitForTimeout(OVERLAY_MS);
    assert.ok((await sound()).includes('running'), `shown, the sound again: ${await sound()}`);
    assert.ok(await overlayShows(phone), 'and the level stands paused');
    await phone.shot('game-hidden-then-shown');
    await resume();
  });

  await t.test("the browser's back pauses the level and the page stays", async () => {
    const before = phone.page.url();
    await phone.page.evaluate(() => history.back());
    await phone.page.waitForTimeout(OVERLAY_MS);
    assert.equal(phone.page.url(), before);
    assert.ok(await overlayShows(phone), 'paused by the back');
    await phone.shot('game-back');
    await resume();
    await phone.page.evaluate(() => history.back());
    await phone.page.waitForTimeout(OVERLAY_MS);
    assert.ok(await overlayShows(phone), 'and by a second back');
    await resume();
  });

  await t.test('turned on its side: the rotate card over the paused level', async () => {
    await phone.page.setViewportSize({width: screen.height, height: screen.width});
    await phone.page.waitForTimeout(OVERLAY_MS);
    assert.ok(await phone.page.isVisible('#rotate'), 'the rotate card shows');
    await phone.shot('game-landscape');
    await phone.page.setViewportSize({width: screen.width, height: screen.height});
    await phone.page.waitForTimeout(OVERLAY_MS);
    await phone.measure();
    assert.ok(!(await phone.page.isVisible('#rotate')), 'upright again, no card');
    assert.ok(await overlayShows(phone), 'the level waits on its pause panel');
    await phone.shot('game-upright-again');
  });

  await t.test('the second visit plays with the network off', async () => {
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    offline = true;
    await phone.page.context().setOffline(true);
    await toTheMenu(phone, url, {reload: true});
    await intoTheLevel(phone);
    await phone.shot('offline-level');
    assert.ok((await shipAt(phone)).count > 10, 'the level shows');
    assert.match(await laterFiles(), /^([1-9]\d*)\/\1$/, 'with its music, from the offline copy');
  });
});

test('a newer build is offered outside a level only, and takes the place of the old one whole', async t => {
  // a copy of the build, made newer in place
  const dir = await mkdtemp(join(tmpdir(), 'skyvale-update-'));
  await cp(BUILD, dir, {recursive: true, filter: path => !path.endsWith('/shots') && !path.endsWith('.zip')});
  const server = await serve(dir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    server.close();
    await rm(dir, {recursive: true, force: true});
  });
  const phone = await Phone.open(browser, PHONES[1]);
  await toTheMenu(phone, url);
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const cachesNow = async () => (await phone.page.evaluate(() => caches.keys())).sort();
  const [first] = await cachesNow();
  const barShows = () => phone.page.isVisible('#update');

  const worker = join(dir, 'service_worker.js');
  const newer = (await readFile(worker, 'utf8')).replace(/"version":"[0-9a-f]+"/, '"version":"0123456789abcdef"');
  await writeFile(worker, newer);
  for (const packed of ['.br', '.gz']) await rm(worker + packed, {force: true});
  await phone.page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
  await phone.page.waitForFunction(() => !document.getElementById('update').hidden, null, {timeout: 30000});
  await phone.shot('update-offered-on-the-menu');
  assert.deepEqual(await cachesNow(), [first, 'skyvale-0123456789abcdef'].sort(), 'the newer build is kept beside, unused');

  await intoTheLevel(phone);
  assert.ok(!(await barShows()), 'no offer during a level');
  await toTheMenu(phone, url, {reload: true});
  await phone.page.waitForFunction(() => !document.getElementById('update').hidden, null, {timeout: 30000});
  const from = phone.lines.length;
  await phone.page.click('#update-button');
  await phone.sceneStarted(MENU, {from, timeout: 60000});
  assert.deepEqual(await cachesNow(), ['skyvale-0123456789abcdef'], 'the old build is gone, whole');
  const kept = await phone.page.evaluate(async () => (await (await caches.open('skyvale-0123456789abcdef')).keys()).length);
  assert.equal(kept, Object.keys(JSON.parse(newer.match(/const BUILD = (\{.*\});/)[1]).files).length, 'every file of the build');
});
