// The browser build played as on a phone: Debian's chromium, headless, on a 360 x 640 touch
// screen, driven by playwright-core with finger presses held as a player's are.
//   node --test tools/web/browser_test.mjs      (tools/web.sh --test runs it)
// Environment: SKYVALE_WEB_BUILD (default build-web), SKYVALE_WEB_SHOTS (screenshots, default
// build-web/shots), CHROMIUM (default /usr/bin/chromium).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {mkdir} from 'node:fs/promises';
import {join} from 'node:path';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

const BUILD = process.env.SKYVALE_WEB_BUILD || 'build-web';
const SHOTS = process.env.SKYVALE_WEB_SHOTS || join(BUILD, 'shots');
const SCREEN = {width: 360, height: 640};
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
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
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

  static async open(browser) {
    const context = await browser.newContext({viewport: SCREEN, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
    const page = await context.newPage();
    return new Phone(page, await context.newCDPSession(page));
  }

  points(fingers) {
    return fingers.map(([x, y], id) => ({x: x * SCREEN.width, y: y * SCREEN.height, id}));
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

// The page's picture as the player sees it, decoded in the page: {width, height, data}.
async function picture(phone) {
  const png = (await phone.page.screenshot()).toString('base64');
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
