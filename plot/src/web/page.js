// The page around a program compiled for the browser: the form with its
// buttons and picture, the queue of clicks, the program's sleeps, the
// error dialog, the end of the program and the print page.
//
// The program runs on the page's one thread and gives the browser control
// only while it sleeps (Asyncify): for each of the display's frames while
// a handler runs, and until the next input while it is idle or paused. A click is queued
// here and run by the program when it wakes, nested inside the handler
// that slept, as on the desktop.
var Page = {
  clicks: [],
  inputWaiter: null,
  buttons: {},
  pictures: {},
  formElement: null,
  ended: false,

  element: function (id) { return document.getElementById(id); },

  // The language the address asks for (?lang=uk) wins; a value that is
  // no language tag asks for German. Else the browser's languages.
  wantedLanguages: function () {
    var asked = new URLSearchParams(location.search).get('lang');
    if (asked !== null) return [/^[A-Za-z]{2,3}([-_][A-Za-z0-9]{1,8})*$/.test(asked) ? asked : 'de'];
    return Array.from(navigator.languages || [navigator.language || 'de']);
  },
  texts: { ended: 'Das Programm ist beendet.', endedWithError: 'Das Programm ist beendet (mit einem Laufzeitfehler).' },
  language: function (code, rightToLeft, texts) {
    document.documentElement.lang = code.replace('_', '-');
    document.documentElement.dir = rightToLeft ? 'rtl' : 'ltr';
    Page.texts = texts;
    Page.element('restart').textContent = texts.restart;
    Page.element('error-ok').textContent = texts.ok;
  },

  viewportWidth: function () { return Math.max(1, Math.floor(document.documentElement.clientWidth || window.innerWidth)); },
  viewportHeight: function () { return Math.max(1, Math.floor(document.documentElement.clientHeight || window.innerHeight)); },
  devicePixelRatio: function () { return window.devicePixelRatio || 1; },

  // The form as designed, in twips (its client size, the part of it that
  // must fit on the screen, its font); Layout places it on the page.
  design: null,
  form: function (caption, width, height, fitWidth, fitHeight, fontPoints, fontFamily, bold) {
    document.title = caption;
    Page.formElement = Page.element('form');
    Page.design = { width: width, height: height, fitWidth: fitWidth, fitHeight: fitHeight,
                    font: { points: fontPoints, family: fontFamily, bold: bold } };
    // A live region must be in the page before what it announces.
    Page.announcer();
    Layout.apply();
  },
  formWidth: function (width) {
    Page.design.width = width;
    Layout.apply();
  },
  fontFamilies: function (family) {
    return '"' + family + '", "Microsoft Sans Serif", Arial, "Liberation Sans", Arimo, "DejaVu Sans", sans-serif';
  },
  font: function (font, px) {
    return (font.bold ? 'bold ' : '') + px + 'px ' + Page.fontFamilies(font.family);
  },

  // The controls stand where the design puts them, whatever their order in
  // the page; they come in the page in the design's tab order, so that Tab,
  // the browser's reading order and a screen reader's all follow it.
  addInTabOrder: function (element, tabIndex) {
    element.dataset.tabOrder = tabIndex;
    var form = Page.formElement, next = null;
    for (var i = 0; i < form.children.length && !next; i++) {
      if (Number(form.children[i].dataset.tabOrder) > tabIndex) next = form.children[i];
    }
    form.insertBefore(element, next);
  },

  button: function (id, caption, left, top, width, height, tabIndex, fontPoints, fontFamily, bold) {
    var b = document.createElement('button');
    b.type = 'button';
    b.className = 'control';
    b.textContent = caption;
    b.design = { left: left, top: top, width: width, height: height,
                 font: { points: fontPoints, family: fontFamily, bold: bold } };
    b.addEventListener('click', function () { Page.queueClick(id); });
    Page.buttons[id] = b;
    Page.addInTabOrder(b, tabIndex);
    Layout.apply();
  },
  buttonEnabled: function (id, enabled) { Page.buttons[id].disabled = !enabled; },
  buttonCaption: function (id, caption) {
    Page.buttons[id].textContent = caption;
    Layout.captionChanged(Page.buttons[id]);
  },

  picture: function (id, left, top, width, height, tabIndex) {
    // To a screen reader the picture is an image with the name and the
    // description the program gives it; the canvas inside is not read.
    var box = document.createElement('div');
    box.className = 'picture';
    box.tabIndex = 0;
    box.setAttribute('role', 'img');
    var description = document.createElement('div');
    description.id = 'picture-description-' + id;
    description.className = 'unseen';
    box.setAttribute('aria-describedby', description.id);
    var sheet = document.createElement('div');
    sheet.className = 'sheet';
    sheet.setAttribute('aria-hidden', 'true');
    box.appendChild(sheet);
    Page.addInTabOrder(box, tabIndex);
    Page.formElement.appendChild(description);
    Page.pictures[id] = { box: box, sheet: sheet, tiles: [], width: 0, height: 0, ratio: 0, description: description,
                          design: { left: left, top: top, width: width, height: height },
                          deviceWidth: 0, deviceHeight: 0 };
    Layout.apply();
  },
  pictureGeometry: function (id, left, width) {
    var design = Page.pictures[id].design;
    design.left = left;
    design.width = width;
    Layout.apply();
  },
  // The picture's pixels as the layout last sized it: its interior at the
  // device pixel ratio.
  pictureDeviceWidth: function (id) { return Page.pictures[id].deviceWidth; },
  pictureDeviceHeight: function (id) { return Page.pictures[id].deviceHeight; },
  pictureName: function (id, name) { Page.pictures[id].box.setAttribute('aria-label', name); },
  // The description replaces the last; the announcement goes to the one
  // polite live region, which a screen reader reads when it is idle. The
  // same words again are made a change, so that they are read again.
  // Announcements made before the page is rendered again (a run resumed at
  // the last column of an order tells "Weiter bei" and the next order in
  // one go) are joined: a screen reader would hear only the last. A page
  // in the background renders nothing and is heard by none: there the
  // last replaces the others.
  announcedUnrendered: false,
  pictureDescription: function (id, description, announcement) {
    Page.pictures[id].description.textContent = description;
    if (!announcement) return;
    var region = Page.announcer();
    if (Page.announcedUnrendered && document.visibilityState === 'visible') {
      announcement = region.textContent + ' ' + announcement;
    } else if (region.textContent === announcement) {
      announcement += '\u00a0';
    }
    if (!Page.announcedUnrendered) {
      Page.announcedUnrendered = true;
      requestAnimationFrame(function () { Page.announcedUnrendered = false; });
    }
    region.textContent = announcement;
  },
  announcer: function () {
    var region = Page.element('announcer');
    if (!region) {
      region = document.createElement('div');
      region.id = 'announcer';
      region.className = 'unseen';
      region.setAttribute('aria-live', 'polite');
      region.setAttribute('aria-atomic', 'true');
      document.body.appendChild(region);
    }
    return region;
  },

  // The program's pixels are RGBA bytes in its memory; memory can grow,
  // so the view on it is taken anew each time. Each tile takes the part
  // of the changed rectangle that falls on it.
  present: function (id, pointer, width, height, x1, y1, x2, y2) {
    var p = Page.pictures[id];
    if (!p || width === 0 || height === 0) return;
    // The program's pixels at a new size (a new layout): new tiles, so all
    // of them.
    if (p.width !== width || p.height !== height || p.ratio !== Page.devicePixelRatio()) {
      Page.cutIntoTiles(p, width, height);
      x1 = y1 = 0;
      x2 = width - 1;
      y2 = height - 1;
      if (Page.layoutAt) Page.redrawnMs = performance.now() - Page.layoutAt;
    }
    var pixels = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4), width, height);
    p.tiles.forEach(function (tile) {
      var from = Math.max(x1, tile.left), to = Math.min(x2, tile.left + tile.canvas.width - 1);
      if (from <= to) tile.context.putImageData(pixels, -tile.left, 0, from, y1, to - from + 1, y2 - y1 + 1);
    });
  },
  // The picture stands on canvases side by side, each a few columns wide:
  // a browser hands each frame's changed canvases to its compositor, and
  // Firefox without a GPU copies every one of them whole, where a run
  // changes a few columns a frame. A compositor smooths an edge that falls
  // a hair beside a device pixel, and two such edges side by side show a
  // grey seam: layout counts in 60ths or 64ths of a CSS pixel, and only at
  // one, two or four device pixels to it do the tiles' edges fall exactly
  // on device pixels (the layout puts the sheet's corner on one). At other
  // ratios the picture is one canvas, as before.
  tileWidth: 128,
  // Chromium hands every tile ever drawn on to its compositor anew at
  // each frame, changed or not: 10 copies a frame, 0.5 ms of the page's
  // thread, where a run changes one or two tiles. A tile drawn through an
  // OffscreenCanvas goes to it only when drawn on, and the run loses 4 %
  // of its time to the browser's frames instead of 7 %. Firefox and WebKit
  // take such tiles slower than plain ones, so only Chromium gets them
  // (navigator.userAgentData is Chromium's own).
  offscreenTiles: !!(navigator.userAgentData && navigator.userAgentData.brands.some(function (b) { return b.brand === 'Chromium'; })),
  cutIntoTiles: function (p, width, height) {
    p.width = width;
    p.height = height;
    p.ratio = Page.devicePixelRatio();
    p.sheet.textContent = '';
    p.tiles = [];
    var tile = [1, 2, 4].indexOf(p.ratio) >= 0 ? Page.tileWidth : width;
    for (var left = 0; left < width; left += tile) {
      var canvas = document.createElement('canvas');
      canvas.width = Math.min(tile, width - left);
      canvas.height = height;
      canvas.style.left = left / p.ratio + 'px';
      canvas.style.width = canvas.width / p.ratio + 'px';
      p.sheet.appendChild(canvas);
      // Kept in memory, not on the GPU: a run puts a few columns a frame,
      // which a GPU canvas uploads one by one (WebKit with GL in software:
      // 5 ms a frame), where the compositor takes a changed tile at once.
      var surface = Page.offscreenTiles && canvas.transferControlToOffscreen ? canvas.transferControlToOffscreen() : canvas;
      var context = surface.getContext('2d', { alpha: false, willReadFrequently: true });
      p.tiles.push({ canvas: canvas, left: left, context: context });
    }
  },

  // When the form was shown, and its first frame (for the benchmarks).
  shownAt: 0,
  firstFrameAt: 0,
  showForm: function () {
    Page.formElement.hidden = false;
    Page.shownAt = performance.now();
    requestAnimationFrame(function (t) { Page.firstFrameAt = t; });
    Layout.follow();
  },

  // While a handler runs the form is busy, also for assistive technology.
  // When that last changed is kept for the benchmarks.
  busy: true,
  busySince: 0,
  setBusy: function (busy) {
    if (Page.busy != !!busy) Page.busySince = performance.now();
    Page.busy = !!busy;
    if (Page.formElement) Page.formElement.setAttribute('aria-busy', Page.busy ? 'true' : 'false');
  },

  queueClick: function (id) {
    if (Page.ended) return;
    Page.clicks.push(id);
    Page.wake();
  },
  nextClick: function () { return Page.clicks.length ? Page.clicks.shift() : -1; },
  clicksWaiting: function () { return Page.clicks.length > 0; },
  // Each new layout that changes a picture's pixels is numbered; the
  // program, woken, draws the picture again at its new size. When the
  // last one began and how long until its picture was shown are kept for
  // the benchmarks.
  layoutSerial: 0,
  layoutAt: 0,
  redrawnMs: 0,
  newLayout: function () {
    Page.layoutSerial++;
    Page.layoutAt = performance.now();
    Page.wake();
  },
  // How often the program was woken, for the frames' measurement.
  wakes: 0,
  wake: function () {
    var waiter = Page.inputWaiter;
    Page.inputWaiter = null;
    Page.wakes++;
    if (waiter) waiter();
  },

  // A running program works until the display's next frame is due, then
  // lets the browser paint it and goes on at once after it. The frames'
  // times tell when the next one is due: the last frame's time and the
  // display's interval between frames. That is measured while the program
  // sleeps, the median of a few frames in a row: while it runs, frames
  // come only as often as it lets them, which would only measure itself.
  frameAt: 0,
  frameInterval: 1000 / 60,
  frameMarginMs: 0,
  shortestSliceMs: 2,
  // The browser's own work in a yield, the median of the last five: the
  // time from the program's task to its next one, without the wait for a
  // frame. A few milliseconds where the browser composites apart from the
  // page; 10 ms and more where it composites every frame in software
  // (WebKit with GL in software). Where it takes more than half a frame,
  // the slice is at least twice as long: the run keeps two thirds of the
  // time, and more frames would only take it from the run. A yield that
  // took long once (a script of the page's host, a collection, a turned
  // screen's layout) counts as two frames at most and is outvoted, so
  // that it never stretches the slices after it.
  browserWork: [],
  browserWorkMs: 0,
  browserWorked: function (ms) {
    var work = Page.browserWork;
    work.push(Math.min(ms, 2 * Page.frameInterval));
    if (work.length > 5) work.shift();
    Page.browserWorkMs = work.slice().sort(function (a, b) { return a - b; })[work.length >> 1];
  },
  // A display faster than 58 Hz (a 120 Hz tablet; WebKit under a plain X
  // server fires its frames every 7 ms at times) gets every second frame,
  // every fourth at 240 Hz: the picture moves at 58 frames a second or
  // more, and each frame more would only take the browser's work from the
  // run.
  slowestFrameMs: 1000 / 58,
  // Until when the program may work on, in performance.now()'s time.
  workUntil: function () {
    var now = performance.now(), interval = Page.frameInterval;
    var work = Page.browserWorkMs > interval / 2 ? 2 * Page.browserWorkMs : 0;
    var shortest = now + Math.max(Page.shortestSliceMs, work);
    if (now - Page.frameAt > 3 * interval) return Math.max(now + interval / 2, shortest);
    var frames = Math.max(1, Math.floor(Page.slowestFrameMs / interval), Math.ceil((now - Page.frameAt) / interval));
    var next = Page.frameAt + frames * interval;
    return Math.max(next - Page.frameMarginMs, shortest);
  },
  frameSeen: function (t) { Page.frameAt = Math.max(Page.frameAt, t); },
  // An interval measured shorter than the frames come while the program
  // runs (WebKit under Xvfb once measured 10 ms while the page slept, then
  // painted every 17 ms while it ran) ends each slice before its frame, and
  // each yield then waits for the frame: the run took twice its time. Three
  // such waits in a row give the interval anew, the shortest of their
  // frames' distances from the frame before, where that is 1.25 to 1.9
  // times the measured interval. A frame only once late, or two frames
  // late (a slice longer than a frame), leaves it as it is. Frames may
  // come late only for a while (a busy machine), so a second later the
  // measured interval is tried again.
  measuredInterval: 1000 / 60,
  learntAt: 0,
  lateFrames: [],
  frameCameLate: function (distance) {
    var late = Page.lateFrames, measured = Page.measuredInterval;
    if (late.push(distance) < 3) return;
    var shortest = Math.min.apply(null, late);
    Page.lateFrames = [];
    if (shortest > 1.25 * measured && shortest < 1.9 * measured && shortest > Page.frameInterval) {
      Page.frameInterval = shortest;
      Page.learntAt = performance.now();
    }
  },
  tryMeasuredInterval: function (now) {
    if (Page.frameInterval !== Page.measuredInterval && now - Page.learntAt > 1000) Page.frameInterval = Page.measuredInterval;
  },
  measuring: false,
  measureFrames: function () {
    if (Page.measuring) return;
    Page.measuring = true;
    var last = 0, count = 0, intervals = [], wakes = Page.wakes;
    requestAnimationFrame(function frame(t) {
      // A frame after the program woke came when its work let it (a run's
      // first slice, a layout's redraw): it times that work, not the display.
      if (last && wakes === Page.wakes) intervals.push(t - last);
      wakes = Page.wakes;
      last = t;
      Page.frameSeen(t);
      if (++count < 6 && Page.inputWaiter && document.visibilityState === 'visible') {
        requestAnimationFrame(frame);
        return;
      }
      Page.measuring = false;
      // Too few frames to outvote one late one (a click right after the
      // program slept): the interval stays as it was.
      if (intervals.length < 3) return;
      intervals.sort(function (a, b) { return a - b; });
      var median = intervals[intervals.length >> 1];
      if (median >= 4 && median <= 50) Page.frameInterval = Page.measuredInterval = median;
    });
  },
  frameWatched: false,
  watchFrames: function () {
    if (Page.frameWatched) return;
    Page.frameWatched = true;
    requestAnimationFrame(function (t) { Page.frameWatched = false; Page.frameSeen(t); });
  },
  // The next frame; where none comes while the page is shown (a frame the
  // browser throttles), at the latest in 100 ms. A page in the background
  // has no frames: the program sleeps until it is shown again.
  nextFrame: function () {
    Page.watchFrames();
    return new Promise(function (resolve) {
      var done = false, timer = 0;
      var go = function () {
        if (done) return;
        done = true;
        clearTimeout(timer);
        document.removeEventListener('visibilitychange', shown);
        resolve();
      };
      var shown = function () { if (document.visibilityState === 'visible') timer = setTimeout(go, 100); };
      requestAnimationFrame(go);
      document.addEventListener('visibilitychange', shown);
      shown();
    });
  },
  channel: null,
  channelWaiters: [],
  nextTask: function () {
    if (!Page.channel) {
      Page.channel = new MessageChannel();
      Page.channel.port1.onmessage = function () { Page.channelWaiters.shift()(); };
    }
    return new Promise(function (resolve) {
      Page.channelWaiters.push(resolve);
      Page.channel.port2.postMessage(0);
    });
  },
  // One task later, in which Chromium and WebKit paint the frame that is
  // due first. Where the browser has not painted it by then (Firefox lets
  // a stream of messages hold off its frames; any browser on a busy
  // machine may), the program waits for it, which is then already due.
  yieldToBrowser: function () {
    if (document.visibilityState !== 'visible') return Page.nextFrame().then(Page.nextTask);
    var now = performance.now();
    Page.tryMeasuredInterval(now);
    var interval = Page.frameInterval;
    var due = Page.frameAt + Math.floor((now - Page.frameAt) / interval) * interval;
    Page.watchFrames();
    return Page.nextTask().then(function () {
      var work = performance.now() - now;
      if (now - Page.frameAt < interval || Page.frameAt > due - interval / 2) {
        Page.lateFrames = [];
        return Page.browserWorked(work);
      }
      var before = Page.frameAt;
      return Page.nextFrame().then(function () {
        var frame = performance.now();
        Page.frameCameLate(Page.frameAt - before);
        return Page.nextTask().then(function () { Page.browserWorked(work + performance.now() - frame); });
      });
    });
  },
  // Until there is input: no timer, nothing runs meanwhile.
  waitForInput: function () {
    if (Page.clicks.length) return Promise.resolve();
    Page.measureFrames();
    return new Promise(function (resolve) { Page.inputWaiter = resolve; });
  },

  errorDialog: function (title, message) {
    var dialog = Page.element('error');
    Page.element('error-title').textContent = title;
    Page.element('error-message').textContent = message;
    return new Promise(function (resolve) {
      dialog.addEventListener('close', function () { resolve(); }, { once: true });
      dialog.showModal();
      Page.element('error-ok').focus();
    });
  },

  programEnded: function (status) {
    if (Page.ended) return;
    Page.ended = true;
    Page.clicks = [];
    Page.formElement.hidden = true;
    Page.element('ended-text').textContent = status === 0 ? Page.texts.ended : Page.texts.endedWithError;
    Page.element('ended').hidden = false;
    Page.element('restart').focus();
    document.dispatchEvent(new Event('programended'));
  },
  // For a learning platform around the page (the site's platform.js).
  lessonCompleted: function () { document.dispatchEvent(new Event('lessoncompleted')); },

  // The print page replaces the last one, so a second printout is the
  // same page again.
  print: function (svg) {
    Page.element('print-page').innerHTML = svg;
    window.print();
  }
};

Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.error(text); };
