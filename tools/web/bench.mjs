// The browser build's benchmark (tools/web.sh --bench): the first level played by touch for
// 20 s in Debian's headless chromium on a 390 x 844 phone at device pixel ratios 1, 2 and 3,
// each with the CPU slowed 1, 4 and 6 times; then the time to the first menu frame and each
// file's size raw, gzip and brotli. It measures; it never fails on a number.
//   node tools/web/bench.mjs [BUILD_DIR]      (SECONDS=20 RATIOS=1,2,3 SLOWDOWNS=1,4,6 to change)
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import zlib from 'node:zlib';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

const BUILD = process.argv[2] || process.env.SKYVALE_WEB_BUILD || 'build-web';
const SECONDS = Number(process.env.SECONDS || 20);
const list = (value, fallback) => (value || fallback).split(',').map(Number);
const RATIOS = list(process.env.RATIOS, '1,2,3');
const SLOWDOWNS = list(process.env.SLOWDOWNS, '1,4,6');
const SCREEN = {width: 390, height: 844};
const MENU = 'Scene: Skyvale_Menu_2.0', LEVEL = 'Scene: Skyvale2.0';
// The same touches as the browser tests: past the intro, "touch to play", then the level.
const SKIP_INTRO = [0.5, 0.5], TOUCH_TO_PLAY = [0.5, 0.665];
const MENU_FADE_MS = 2500, LEVEL_READY_MS = 3000, PRESS_MS = 150;
// The player's thumbs during the run: each half in turn, a rest between.
const THUMBS = [[[0.83, 0.62], 450], [null, 150], [[0.17, 0.62], 450], [null, 150]];

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

async function run(browser, url, ratio, slowdown) {
  const context = await browser.newContext({viewport: SCREEN, hasTouch: true, isMobile: true, deviceScaleFactor: ratio});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const lines = [];
  page.on('console', message => lines.push(message.text()));
  const waitFor = async (line, from, timeout = 90000) => {
    const deadline = Date.now() + timeout;
    while (!lines.slice(from).includes(line)) {
      if (Date.now() > deadline) throw new Error(`no "${line}" within ${timeout} ms`);
      await page.waitForTimeout(50);
    }
  };
  await page.goto(url);
  await waitFor(MENU, 0);
  const menuMs = await page.evaluate(() => new Promise(done => requestAnimationFrame(() => done(performance.now()))));
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  });
  const at = ([x, y]) => [{x: box.x + x * box.width, y: box.y + y * box.height, id: 0}];
  const press = async point => {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at(point)});
    await page.waitForTimeout(PRESS_MS);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  };
  const from = lines.length;
  await press(SKIP_INTRO);
  await page.waitForTimeout(MENU_FADE_MS);
  await press(TOUCH_TO_PLAY);
  await waitFor(LEVEL, from);
  await page.waitForTimeout(LEVEL_READY_MS);

  await cdp.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
  const frames = page.evaluate(ms => new Promise(done => {
    const gaps = [];
    let last = performance.now();
    const start = last;
    const tick = now => {
      gaps.push(now - last);
      last = now;
      if (now - start < ms) requestAnimationFrame(tick);
      else done(gaps);
    };
    requestAnimationFrame(tick);
  }), SECONDS * 1000);
  const end = Date.now() + SECONDS * 1000;
  let down = false;
  for (let i = 0; Date.now() < end; i = (i + 1) % THUMBS.length) {
    const [point, ms] = THUMBS[i];
    down = !!point;
    await cdp.send('Input.dispatchTouchEvent', point ? {type: 'touchStart', touchPoints: at(point)} : {type: 'touchEnd', touchPoints: []});
    await page.waitForTimeout(ms);
  }
  if (down) await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  const gaps = (await frames).slice(1).sort((a, b) => a - b);
  const gameMs = await page.evaluate(n => {
    const kept = window.Module?.page?.state?.().frameMs;
    return kept ? kept.slice(-n).sort((a, b) => a - b) : null;
  }, gaps.length);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  await context.close();
  // fps from the frame gaps: the median gap is the median rate, the 95th percentile gap the 5th
  const fps = gap => 1000 / gap;
  const game = gameMs?.length ? `game ${percentile(gameMs, 0.5).toFixed(1)} ms` : 'game n/a';
  return {line: `${SCREEN.width}x${SCREEN.height}@${ratio} ${slowdown}x: median ${fps(percentile(gaps, 0.5)).toFixed(1)} fps, ` +
                `p5 ${fps(percentile(gaps, 0.95)).toFixed(1)} fps, ${game}`, menuMs};
}

const server = await serve(BUILD);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const menuTimes = [];
try {
  for (const ratio of RATIOS)
    for (const slowdown of SLOWDOWNS) {
      const {line, menuMs} = await run(browser, url, ratio, slowdown);
      console.log(line);
      menuTimes.push(menuMs);
    }
} finally {
  await browser.close();
  server.close();
}
menuTimes.sort((a, b) => a - b);
console.log(`first menu frame: ${Math.round(percentile(menuTimes, 0.5))} ms after navigation (median of ${menuTimes.length}, ` +
            'served from this machine)');

// Each file the page serves, as it travels.
const names = ['index.html', 'page.js', 'skyvale.js', 'skyvale.wasm', 'skyvale.data', 'service_worker.js', 'manifest.webmanifest'];
let raw = 0, gzip = 0, brotli = 0;
console.log('file                     raw        gzip      brotli');
for (const name of names) {
  let bytes;
  try {
    bytes = await readFile(join(BUILD, name));
  } catch {
    continue;
  }
  const g = zlib.gzipSync(bytes, {level: 9}).length;
  const b = zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
  const mb = n => (n / 1e6).toFixed(3).padStart(8) + ' MB';
  console.log(`${name.padEnd(22)} ${mb(bytes.length)} ${mb(g)} ${mb(b)}`);
  if (name !== 'service_worker.js' && name !== 'manifest.webmanifest') {
    raw += bytes.length;
    gzip += g;
    brotli += b;
  }
}
const mb = n => (n / 1e6).toFixed(2) + ' MB';
console.log(`before the menu: ${mb(raw)} raw, ${mb(gzip)} gzip, ${mb(brotli)} brotli`);
