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
const MENU = 'Skyvale_Menu_2.0';
const LEVEL = 'Skyvale2.0';
// Where the buttons of the way into the first level are, as fractions of the screen.
const TOUCH = {
  skipIntro: [0.5, 0.5],
  touchToPlay: [0.5, 0.665],
  play: [0.5, 0.86],
  overlayResume: [0.5, 0.5],
};

class Phone {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.lines = [];
    page.on('console', message => this.lines.push(message.text()));
    page.on('pageerror', error => this.lines.push('PAGE ERROR: ' + error.message + '\n' + error.stack));
  }

  static async open(browser, url) {
    const context = await browser.newContext({viewport: SCREEN, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
    const page = await context.newPage();
    const phone = new Phone(page, await context.newCDPSession(page));
    phone.url = url;
    return phone;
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

// The ship's place on the screen: the middle of the pixels of its hull's colour.
async function shipOnScreen(phone) {
  return phone.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const c = copy.getContext('2d');
    c.drawImage(canvas, 0, 0);
    const {data} = c.getImageData(0, 0, copy.width, copy.height);
    let x = 0, y = 0, n = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (window.skyvaleIsShip(data[i], data[i + 1], data[i + 2])) {
        const p = i / 4;
        x += p % copy.width;
        y += Math.floor(p / copy.width);
        n++;
      }
    }
    return n ? {x: x / n / copy.width, y: y / n / copy.height, pixels: n} : null;
  });
}

test('Skyvale in a phone browser', async t => {
  await mkdir(SHOTS, {recursive: true});
  const server = await serve(BUILD);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const phone = await Phone.open(browser, url);
  t.after(async () => {
    await browser.close();
    server.close();
  });

  await t.test('the page loads and the menu shows', async () => {
    const start = Date.now();
    await phone.page.goto(url);
    await phone.sceneStarted('Skyvale_Splash', {timeout: 60000});
    await phone.shot('1-splash');
    await phone.sceneStarted(MENU);
    const menuMs = await phone.page.evaluate(() => new Promise(done => requestAnimationFrame(() => done(performance.now()))));
    console.log(`time to the first menu frame: ${Math.round(menuMs)} ms after navigation (${Date.now() - start} ms by the test's clock)`);
    await phone.page.waitForTimeout(1000);
    await phone.shot('2-menu');
    const alarming = phone.lines.filter(line => /ERROR|error|AudioContext|warning/i.test(line));
    assert.deepEqual(alarming, [], 'nothing alarming is logged before the first touch');
  });

  await t.test('touches go from the start screen into a level', async () => {
    const from = phone.lines.length;
    await phone.press(TOUCH.skipIntro);
    await phone.page.waitForTimeout(MENU_FADE_MS);
    await phone.shot('3-start-screen');
    await phone.press(TOUCH.touchToPlay);
    await phone.page.waitForTimeout(1000);
    await phone.shot('4-after-touch-to-play');
    await phone.press(TOUCH.play);
    await phone.sceneStarted(LEVEL, {from});
    await phone.page.waitForTimeout(1500);
    await phone.shot('5-level');
    assert.ok(phone.lines.some(line => line.startsWith('Audio: mixing to the sound device')), 'the first touch opens the sound');
  });
});
