// The page around the game: checks the browser can run it, downloads the game with a progress
// bar, starts it full screen, and passes the page's own events to it (hidden, closed, the back
// button). window.eatery is the page's hook for its tests and benchmark.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const times = { start: performance.now() };

  function showProblem(text) {
    loading.hidden = true;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').hidden = false;
  }

  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'This browser cannot run the game: it has no WebAssembly. Please open the page in an up-to-date browser.';
    const probe = document.createElement('canvas');
    if (!(probe.getContext('webgl2') || probe.getContext('webgl') || probe.getContext('experimental-webgl')))
      return 'This browser cannot draw the game: WebGL is missing or switched off. Please turn on hardware ' +
        'acceleration, or open the page in another browser.';
    return null;
  }

  // A page served from this machine (development, the tests).
  function servedLocally() {
    return ['127.0.0.1', 'localhost', '[::1]', '::1'].includes(location.hostname);
  }

  // The score service of the online leaderboards: the page's own setting (index.html's
  // <meta name="eatery-scores">), none for leaderboards kept on the device. Only a page served
  // from this machine lets the address name another (?scores=URL, or --scores in ?args=): the
  // device's account goes with every request, so a link must never choose where it goes.
  function scoreService() {
    const asked = new URLSearchParams(location.search).get('scores');
    if (asked !== null && servedLocally()) return asked;
    const setting = document.querySelector('meta[name="eatery-scores"]');
    return setting ? setting.content.trim() : '';
  }

  // Program options for tests: ?args=--seed%207%20--trace%20/trace.jsonl
  function programArguments() {
    const text = new URLSearchParams(location.search).get('args');
    const words = text ? text.split(' ').filter((word) => word.length > 0) : [];
    const options = [];
    for (let i = 0; i < words.length; ++i) {
      if (servedLocally() || (words[i] !== '--scores' && !words[i].startsWith('--scores='))) options.push(words[i]);
      else if (words[i] === '--scores') ++i;  // and its address
    }
    const service = scoreService();
    if (service && !options.some((word) => word === '--scores' || word.startsWith('--scores='))) {
      options.push('--scores', service);
    }
    return options;
  }

  // The file's bytes, counting what has arrived into `onBytes`.
  async function download(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      onBytes(whole.byteLength);
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      onBytes(value.length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes.buffer;
  }

  // Full screen, held in landscape, where the browser allows it: only from a tap.
  function goFullScreen() {
    const page = document.documentElement;
    if (!document.fullscreenEnabled || document.fullscreenElement || !page.requestFullscreen) return;
    page.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      return undefined;
    }).catch(() => { /* refused: the game plays in the page */ });
  }

  function listenToThePage(Module) {
    const noFullScreen = new URLSearchParams(location.search).has('windowed');
    if (!noFullScreen) document.addEventListener('pointerdown', goFullScreen, { once: true, capture: true });
    // The phone's back button: the page keeps a step of history of its own, and going back
    // from it is the game's Back key (pause, or close the open panel).
    history.pushState({ eatery: true }, '');
    window.addEventListener('popstate', () => {
      history.pushState({ eatery: true }, '');
      if (Module._eatery_press_back) Module._eatery_press_back();
    });
    // A hidden page gets no more animation frames: one frame now lets the game hear of it
    // (SDL has queued the window's hidden event by then) and go quiet.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState !== 'hidden') return;
      Module.eaterySyncFiles();
      setTimeout(() => { if (Module._eatery_run_frame) Module._eatery_run_frame(); }, 0);
    });
    window.addEventListener('pagehide', () => Module.eaterySyncFiles());
  }

  // The game's log says when its first picture is shown, and the first with every picture sharp.
  function heard(line) {
    if (times.firstFrame === undefined && line.includes('first frame shown')) {
      times.firstFrame = performance.now();
      loading.hidden = true;
    }
    if (times.allSharp === undefined && line.includes('first full frame shown')) times.allSharp = performance.now();
  }

  async function start() {
    const problem = missingFeature();
    if (problem) {
      showProblem(problem);
      return;
    }
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('service-worker.js').catch((error) => {
        console.warn('eatery: the page will not start offline (' + error + ')');
      });
    }
    // Where the page is cross-origin isolated (its host sends COOP and COEP), the build with
    // threads, when there is one: its pictures are made on worker threads.
    const folder = window.crossOriginIsolated && (await fetch('threads/eatery-sizes.json', { method: 'HEAD' })).ok ? 'threads/' : '';
    times.threads = folder !== '';
    const sizes = await (await fetch(folder + 'eatery-sizes.json')).json();
    const total = sizes['eatery.wasm'] + sizes['eatery.data'];
    let received = 0;
    const counted = (bytes) => {
      received += bytes;
      progress.style.width = Math.min(100, (100 * received) / total).toFixed(1) + '%';
    };
    // The game's code is compiled while its data still downloads.
    const compiled = download(folder + 'eatery.wasm', counted).then((bytes) => WebAssembly.compile(bytes));
    const [wasm, data] = await Promise.all([compiled, download(folder + 'eatery.data', counted)]);
    times.downloaded = performance.now();
    status.textContent = 'Starting…';

    const Module = {
      canvas: canvas,
      arguments: programArguments(),
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm))
          .catch((error) => showProblem('The game could not start (' + error + ').'));
        return {};
      },
      getPreloadedPackage: (name) => (name.endsWith('eatery.data') ? data : null),
      print: (line) => {
        console.log(line);
        heard(line);
      },
      printErr: (line) => {
        console.warn(line);
        heard(line);
      },
      onAbort: (what) => showProblem('The game stopped: ' + what),
      onRuntimeInitialized: () => {
        times.runtimeReady = performance.now();
      },
      eateryRunEnded: (code) => {
        times.ended = performance.now();
        window.eatery.exitCode = code;
      },
    };
    window.Module = Module;
    window.eatery.module = Module;
    listenToThePage(Module);
    const script = document.createElement('script');
    script.src = folder + 'eatery.js';
    script.onerror = () => showProblem('The game could not be loaded. Please check the connection and reload.');
    document.body.appendChild(script);
  }

  window.eatery = {
    times: times,
    module: null,
    exitCode: null,
    // The object at `path` ("Canvas/PlayButton"; "" for the scene's roots) as the game has it
    // (platform/app/web_test_hooks.cpp), with where it shows in CSS pixels of the page (page.x,
    // page.y); null when there is no such object.
    describe(path) {
      const Module = window.eatery.module;
      if (!Module || !Module.ccall) return null;
      const object = JSON.parse(Module.ccall('eatery_describe', 'string', ['string'], [path]));
      if (object && object.x !== undefined) {
        const box = canvas.getBoundingClientRect();
        object.page = { x: box.left + (object.x * box.width) / canvas.width, y: box.top + (object.y * box.height) / canvas.height };
      }
      return object;
    },
    locate(path) {
      const object = window.eatery.describe(path);
      return object && object.page ? object.page : null;
    },
    readFile(path) {
      const Module = window.eatery.module;
      try {
        return Module.FS.readFile(path, { encoding: 'utf8' });
      } catch (error) {
        return null;
      }
    },
  };

  start().catch((error) => {
    console.warn('eatery: ' + error);
    showProblem('The game could not be loaded (' + error.message + '). Please check the connection and reload.');
  });
})();
