// Runs in the page before the game starts: the URL becomes the game's command line, the data
// directory comes back from IndexedDB, and a driver script given in the URL becomes a file.
//   index.html?seed=N&script=<driver lines>&backend=URL&ads=fill&clock=...&frame-times=1
(function () {
  const params = new URLSearchParams(location.search);
  const args = [];
  for (const name of ["seed", "backend", "ads", "store", "clock", "store-id"])
    if (params.has(name)) args.push("--" + name, params.get(name));
  if (params.has("tutorial-done")) args.push("--tutorial-done");
  // A script runs as `qm --headless --script` does (no intro on a first start), drawn in the canvas.
  if (params.has("script")) args.push("--headless", "--script", "/driver/script.txt");
  if (params.has("intro")) args.push("--intro");
  if (params.has("v")) args.push("-v");
  // The canvas fills the window: the game starts at the window's size in CSS pixels.
  args.push("--window", Math.max(1, innerWidth) + "x" + Math.max(1, innerHeight));
  Module.arguments = args;
  Module.qmFrameTimes = params.get("frame-times") === "1";
  Module.qmScript = params.has("script");

  Module.preRun = (Module.preRun || []).concat([function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("qm-data");
    FS.syncfs(true, function (error) {
      if (error) console.error("qm: cannot read the saved data from IndexedDB: " + error);
      removeRunDependency("qm-data");
    });
    if (params.has("script")) {
      FS.mkdir("/driver");
      FS.writeFile("/driver/script.txt", params.get("script"));
    }
  }]);

  // Copies /data to IndexedDB. One copy at a time; a request meanwhile makes one more copy after
  // it, and `done` runs once a copy that began after the request has finished.
  let running = false;
  let queued = [];
  function next() {
    if (running || queued.length === 0) return;
    running = true;
    const waiting = queued;
    queued = [];
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error("qm: cannot write the saved data to IndexedDB: " + error);
      for (const done of waiting) if (done) done();
      next();
    });
  }
  Module.qmSyncData = function (done) {
    queued.push(done || null);
    next();
  };

})();
