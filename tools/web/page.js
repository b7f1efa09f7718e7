// The page around the game, as a phone game behaves: it downloads the build with a bar that
// counts every byte, keeps it for offline play (service_worker.js), pauses and silences the game
// when it is hidden, turns the browser's back into the game's back key, keeps the screen on
// while a level is played, goes fullscreen at the first touch, lets the letterbox bars take
// touches, and stands a card over a phone turned on its side. The game asks and is told once a
// frame through Module.page.frame (src/host/input/browser_page.cpp).
'use strict';
(() => {
  const BUILD = window.SKYVALE_BUILD; // written into index.html by pack.mjs: version, files
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const fill = document.getElementById('fill');

  const TEXTS = {
    en: {loading: 'Skyvale is on its way…', downloading: 'Downloading', failed: 'Skyvale could not start: ',
         rotate: 'Turn your phone upright to play', update: 'A new version of Skyvale is ready.', reload: 'Reload',
         closed: 'Skyvale is closed. Touch to play again.'},
    fr: {loading: 'Skyvale arrive…', downloading: 'Téléchargement', failed: 'Skyvale n’a pas pu démarrer : ',
         rotate: 'Tenez votre téléphone à la verticale pour jouer', update: 'Une nouvelle version de Skyvale est prête.',
         reload: 'Recharger', closed: 'Skyvale est fermé. Touchez l’écran pour rejouer.'},
    de: {loading: 'Skyvale ist unterwegs …', downloading: 'Download', failed: 'Skyvale konnte nicht starten: ',
         rotate: 'Halte dein Handy aufrecht, um zu spielen', update: 'Eine neue Version von Skyvale ist bereit.',
         reload: 'Neu laden', closed: 'Skyvale ist beendet. Tippe, um weiterzuspielen.'},
    es: {loading: 'Skyvale está en camino…', downloading: 'Descargando', failed: 'Skyvale no ha podido arrancar: ',
         rotate: 'Pon el móvil en vertical para jugar', update: 'Hay una nueva versión de Skyvale.', reload: 'Recargar',
         closed: 'Skyvale está cerrado. Toca para volver a jugar.'},
    pt: {loading: 'O Skyvale está a caminho…', downloading: 'A transferir', failed: 'Não foi possível iniciar o Skyvale: ',
         rotate: 'Ponha o aparelho na vertical para jogar', update: 'Há uma nova versão do Skyvale.', reload: 'Recarregar',
         closed: 'O Skyvale foi fechado. Toque para voltar a jogar.'},
  };
  const text = TEXTS[(navigator.language || 'en').slice(0, 2).toLowerCase()] || TEXTS.en;
  document.documentElement.lang = Object.keys(TEXTS).find(k => TEXTS[k] === text);
  status.textContent = text.loading;
  document.getElementById('rotate-text').textContent = text.rotate;
  document.getElementById('update-text').textContent = text.update;
  document.getElementById('update-button').textContent = text.reload;
  document.getElementById('closed').textContent = text.closed;

  // Nothing under a finger scrolls, zooms or opens a menu.
  for (const name of ['touchmove', 'gesturestart', 'contextmenu', 'dblclick'])
    document.addEventListener(name, e => e.preventDefault(), {passive: false});

  // ---- the download: every byte of the files the game needs before its first frame
  const url = name => `${name}?v=${BUILD.files[name].hash}`;
  const total = BUILD.startup.reduce((sum, name) => sum + BUILD.files[name].size, 0);
  let received = 0;
  const megabytes = bytes => (bytes / 1e6).toFixed(1);
  function showProgress() {
    fill.style.width = (100 * Math.min(received / total, 1)).toFixed(1) + '%';
    status.textContent = `${text.downloading} ${megabytes(received)} / ${megabytes(total)} MB`;
  }
  async function download(name) {
    const response = await fetch(url(name));
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    const reader = response.body.getReader();
    const parts = [];
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      showProgress();
    }
    return new Blob(parts).arrayBuffer();
  }
  function failed(message) {
    status.textContent = text.failed + message;
    fill.style.background = '#e8443a';
  }

  // ---- the sound: every context the game makes, silenced while the page is hidden
  const contexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Native = window[name];
    if (Native) window[name] = class extends Native { constructor(...args) { super(...args); contexts.push(this); } };
  }
  const suspended = new Set();
  function silence() {
    for (const c of contexts) if (c.state === 'running') { suspended.add(c); c.suspend(); }
  }
  function sound() {
    for (const c of suspended) c.resume();
    suspended.clear();
  }

  // ---- the screen kept on while the game asks for it (a level being played)
  let wakeWanted = false, wakeLock = null, wakeAsking = false;
  async function followWakeLock() {
    const want = wakeWanted && !document.hidden && 'wakeLock' in navigator;
    if (want && !wakeLock && !wakeAsking) {
      wakeAsking = true;
      try {
        wakeLock = await navigator.wakeLock.request('screen');
        wakeLock.addEventListener('release', () => { wakeLock = null; });
      } catch { /* refused (battery saver, no permission): the screen sleeps as it will */ }
      wakeAsking = false;
      if (!wakeWanted && wakeLock) followWakeLock();
    } else if (!want && wakeLock) {
      const lock = wakeLock;
      wakeLock = null;
      lock.release().catch(() => {});
    }
  }

  // ---- the browser's back is the game's back key
  // Two entries of history are the page's: the base and, above it, a trap that a back takes off.
  // The trap is laid at a touch (Chrome skips entries a page adds without one) and again at once
  // after each back.
  let backs = 0, trapped = false, leaving = false;
  function layTrap() {
    if (trapped || leaving) return;
    history.pushState({skyvale: 'game'}, '');
    trapped = true;
  }
  history.replaceState({skyvale: 'base'}, '');
  addEventListener('popstate', event => {
    if (leaving || event.state?.skyvale !== 'base') return;
    trapped = false;
    backs++;
    layTrap();
  });
  // The game was quit (its own question answered): back past the page's entries, or, when there
  // is nothing before them, a card to come back from.
  const closed = document.getElementById('closed');
  function leave() {
    leaving = true;
    history.go(trapped ? -2 : -1);
    setTimeout(() => {
      leaving = false;
      trapped = history.state?.skyvale === 'game';
      closed.hidden = false;
    }, 600);
  }
  closed.addEventListener('pointerup', () => { closed.hidden = true; layTrap(); });

  // ---- pauses the page asks for: left (pagehide), or a phone on its side
  let pauseAsked = false;
  addEventListener('pagehide', () => { pauseAsked = true; silence(); });
  addEventListener('pageshow', event => { if (event.persisted) sound(); });
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) silence();
    else sound();
    followWakeLock();
  });
  const rotate = document.getElementById('rotate');
  // A landscape screen this low is a phone on its side; a larger one plays letterboxed.
  const sideways = matchMedia('(orientation: landscape) and (max-height: 599px)');
  function followOrientation() {
    rotate.hidden = !sideways.matches;
    if (sideways.matches) pauseAsked = true;
  }
  sideways.addEventListener('change', followOrientation);
  followOrientation();

  // ---- fullscreen at the first touch, where the browser allows it; never again once left
  const LEFT_FULLSCREEN = 'skyvale.leftFullscreen';
  const installed = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
  let fullscreenAsked = false;
  function askFullscreen() {
    if (fullscreenAsked || installed || localStorage.getItem(LEFT_FULLSCREEN) || !document.documentElement.requestFullscreen)
      return;
    fullscreenAsked = true;
    document.documentElement.requestFullscreen({navigationUI: 'hide'})
      .then(() => screen.orientation?.lock?.('portrait'))
      .catch(() => { /* refused: the page plays where it is */ });
  }
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement && fullscreenAsked) localStorage.setItem(LEFT_FULLSCREEN, '1');
  });
  for (const name of ['pointerup', 'touchend', 'keydown'])
    addEventListener(name, event => {
      if (!event.isTrusted) return;
      askFullscreen();
      layTrap();
    }, {capture: true, passive: true});

  // ---- the letterbox bars take touches: one there counts on the nearest edge of the game
  function onCanvas(touch) {
    const r = canvas.getBoundingClientRect();
    const inside = (v, low, high) => Math.min(Math.max(v, low), high - 1);
    const x = inside(touch.clientX, r.left, r.right), y = inside(touch.clientY, r.top, r.bottom);
    return new Touch({identifier: touch.identifier, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y,
                      screenX: x, screenY: y, radiusX: touch.radiusX, radiusY: touch.radiusY, force: touch.force});
  }
  for (const name of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
    document.addEventListener(name, event => {
      if (!event.isTrusted || (event.target !== document.body && event.target !== document.documentElement)) return;
      event.preventDefault();
      const touches = [...event.touches].map(onCanvas);
      canvas.dispatchEvent(new TouchEvent(name, {touches, targetTouches: touches,
        changedTouches: [...event.changedTouches].map(onCanvas), bubbles: true, cancelable: true}));
    }, {capture: true, passive: false});

  // ---- the offline copy, and the update a newer build brings
  const updateBar = document.getElementById('update');
  let updateReady = null; // the newer build's worker, installed and waiting
  function startOfflineCopy() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service_worker.js').then(registration => {
      const watch = worker => worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) updateReady = worker;
      });
      if (registration.waiting && navigator.serviceWorker.controller) updateReady = registration.waiting;
      if (registration.installing) watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
    }).catch(error => console.log('The offline copy could not be made: ' + error.message));
    navigator.serviceWorker.addEventListener('controllerchange', () => { if (updating) location.reload(); });
  }
  let updating = false;
  document.getElementById('update-button').addEventListener('click', () => {
    if (!updateReady) return;
    updating = true;
    updateReady.postMessage('activate');
  });

  // ---- what the game needs only later (the levels' music, the bonus videos), one file after another
  let laterAdded = 0;
  async function fetchLater() {
    for (const {name, path} of BUILD.later) {
      try {
        const response = await fetch(url(name));
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
        Module.addAsset(path, new Uint8Array(await response.arrayBuffer()));
        laterAdded++;
      } catch (error) {
        console.error(`ERROR: ${name} could not be fetched (${error.message}): the game goes on without it`);
      }
    }
  }

  // ---- once a frame, from the game
  window.Module = window.Module || {};
  let running = false;
  const frameMs = [], FRAMES_KEPT = 3600;
  Module.page = {
    frame({keepAwake, vibrationMs, updateAllowed, leave: leaveAsked}) {
      // The offline copy is made once the game runs: its downloads never slow the first start.
      if (!running) {
        running = true;
        startOfflineCopy();
        fetchLater();
      }
      if (keepAwake !== wakeWanted) {
        wakeWanted = keepAwake;
        followWakeLock();
      }
      if (vibrationMs > 0 && navigator.vibrate && navigator.userActivation?.hasBeenActive) navigator.vibrate(vibrationMs);
      updateBar.hidden = !(updateReady && updateAllowed);
      if (leaveAsked) leave();
      const asked = (backs > 0 ? 1 : 0) | (pauseAsked ? 2 : 0);
      if (backs > 0) backs--;
      pauseAsked = false;
      return asked;
    },
    // The milliseconds each frame of the game took (its own loop, without the browser's part).
    frameTook(ms) {
      frameMs.push(ms);
      if (frameMs.length > FRAMES_KEPT) frameMs.shift();
    },
    // for the browser tests and the benchmark: what the page itself holds
    state: () => ({wakeLock: !!wakeLock, wakeWanted, contexts: contexts.map(c => c.state), frameMs: [...frameMs],
                   later: `${laterAdded}/${BUILD.later.length}`}),
  };

  // ---- the game itself
  Object.assign(Module, {
    canvas,
    // The game's log, a line each: errors as errors, the rest as plain lines.
    print: line => console.log(line),
    printErr: line => (line.startsWith('ERROR') ? console.error : console.log)(line),
    setStatus: message => { if (message === '') loading.remove(); },
    onRuntimeInitialized: () => canvas.focus(),
  });
  addEventListener('error', e => failed(e.message));
  const files = {};
  Module.getPreloadedPackage = name => files[name.replace(/^.*\//, '')];
  showProgress();
  Promise.all(['skyvale.wasm', 'skyvale.data'].map(name => download(name).then(bytes => { files[name] = bytes; })))
    .then(() => {
      Module.wasmBinary = files['skyvale.wasm'];
      const script = document.createElement('script');
      script.src = url('skyvale.js');
      script.onerror = () => failed('skyvale.js');
      document.body.appendChild(script);
    })
    .catch(error => failed(error.message));
  // skyvale.js is counted as it is fetched by its script tag (from the cache, once fetched here)
  download('skyvale.js').catch(() => {});
})();
