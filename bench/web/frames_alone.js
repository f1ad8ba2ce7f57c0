// What the browser's frames alone cost a run, put into the benchmark page
// while its program sleeps: a fixed amount of work (sines, in chunks of a
// few hundredths of a millisecond), once uninterrupted and once in slices
// that each put one changed rectangle of a run's size (29 by 245 pixels)
// into the picture's tiles. On the page's thread the slices are paced as
// the program's own (Page.workUntil, Page.yieldToBrowser); in a worker
// each slice lasts a millisecond longer than a frame and goes on at the
// page's message at each frame, which has come by then.
// Each gives the paced time against the uninterrupted time.
var FramesAlone = {
  chunk: function (n) {
    var x = 0;
    for (var i = 0; i < n; i++) x += Math.sin(i * 0.001 + x * 1e-9);
    return x;
  },
  chunkSize: 2000,
  // Kept, so that no compiler drops the work.
  sink: 0,
  step: function () { FramesAlone.sink += FramesAlone.chunk(FramesAlone.chunkSize); },
  // Chunks for about that many milliseconds of uninterrupted work.
  chunksFor: function (ms) {
    var t = performance.now(), n = 0;
    while (performance.now() - t < 200) { FramesAlone.step(); n++; }
    return Math.round(n * ms / (performance.now() - t));
  },
  alone: function (chunks) {
    var t = performance.now();
    for (var i = 0; i < chunks; i++) FramesAlone.step();
    return performance.now() - t;
  },
  image: new ImageData(29, 245),
  column: 0,
  put: function () {
    var p = Page.pictures[Object.keys(Page.pictures)[0]];
    var x = FramesAlone.column = (FramesAlone.column + 29) % (p.width - 29);
    var tile = p.tiles.filter(function (t) { return t.left <= x; }).pop();
    tile.context.putImageData(FramesAlone.image, x - tile.left, (x * 7) % (p.height - 245));
  },
  onPage: async function (chunks) {
    var t = performance.now();
    for (var done = 0; done < chunks;) {
      var until = Page.workUntil();
      do { FramesAlone.step(); done++; } while (done < chunks && performance.now() < until);
      FramesAlone.put();
      await Page.yieldToBrowser();
    }
    return performance.now() - t;
  },
  // The worker times the same work uninterrupted itself, then paced.
  worker: function () {
    var tick = null, ticked = false;
    onmessage = async function (e) {
      if (e.data.tick) {
        ticked = true;
        if (tick) tick();
        return;
      }
      var chunks = e.data.chunks, size = e.data.chunkSize, t = performance.now();
      // As long as the page's calibration first, for the compiler.
      while (performance.now() - t < 200) FramesAlone.sink += FramesAlone.chunk(size);
      t = performance.now();
      for (var i = 0; i < chunks; i++) FramesAlone.sink += FramesAlone.chunk(size);
      var alone = performance.now() - t;
      postMessage({ alone: alone });
      t = performance.now();
      for (var done = 0; done < chunks;) {
        var until = performance.now() + e.data.sliceMs;
        do { FramesAlone.sink += FramesAlone.chunk(size); done++; } while (done < chunks && performance.now() < until);
        postMessage({ put: true });
        if (!ticked) await new Promise(function (resolve) { tick = resolve; });
        tick = null;
        ticked = false;
      }
      postMessage({ ratio: (performance.now() - t) / alone, sink: FramesAlone.sink });
    };
  },
  inWorker: function (chunks) {
    var source = 'var FramesAlone = { sink: 0, chunk: ' + FramesAlone.chunk + ' };\n(' + FramesAlone.worker + ')();';
    var worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    var running = false;
    var frame = function () {
      if (!running) return;
      worker.postMessage({ tick: true });
      requestAnimationFrame(frame);
    };
    return new Promise(function (resolve) {
      worker.onmessage = function (e) {
        if (e.data.put) {
          FramesAlone.put();
        } else if ('alone' in e.data) {
          running = true;
          requestAnimationFrame(frame);
        } else {
          running = false;
          worker.terminate();
          resolve(e.data.ratio);
        }
      };
      worker.postMessage({ chunks: chunks, chunkSize: FramesAlone.chunkSize, sliceMs: Page.frameInterval + 1 });
    });
  },
  // Paced against uninterrupted, on the page's thread and in a worker, for
  // work of about 3 s.
  measure: async function () {
    var chunks = FramesAlone.chunksFor(3000);
    var alone = FramesAlone.alone(chunks);
    var page = await FramesAlone.onPage(chunks);
    alone = (alone + FramesAlone.alone(chunks)) / 2;
    return { page: page / alone, worker: await FramesAlone.inWorker(chunks) };
  }
};
