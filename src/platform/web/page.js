// Runs in the page before the game starts: the URL becomes the game's command line, the data
// directory comes back from IndexedDB, and a driver script given in the URL becomes a file.
//   index.html?seed=N&script=<driver lines>&backend=URL&ads=fill&clock=...&frame-times=1&tutorial-done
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
  args.push("--window", Math.max(200, innerWidth) + "x" + Math.max(200, innerHeight));
  Module.arguments = args;
  if (params.get("frame-times") === "1") args.push("--frame-times");

  Module.preRun = (Module.preRun || []).concat([function () {
    // SDL's software renderer into the canvas: without a GPU (a virtual display, SwiftShader) it
    // draws a 32x wave in less than half the time WebGL takes. ?renderer=opengles2 picks WebGL.
    ENV.SDL_RENDER_DRIVER = params.get("renderer") || "software";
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

  // The save file out of the page (a download of the same MS-NRBF file the desktop writes, which
  // `qm-tool save dump` reads) and one into it. The game checks an imported file and keeps the old
  // save aside before it replaces it, so a file goes to the game, never straight over the save.
  const SAVE = "/data/qm.dat";
  const HANDED = "/tmp/qm-handed-save";
  Module.qmDownload = function (bytes, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = name;
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  };
  Module.qmExportSave = function () {
    const bytes = FS.readFile(SAVE);
    Module.qmDownload(bytes, "qm.dat");
    return bytes;
  };
  Module.qmImportSave = function (bytes, name) {
    FS.writeFile(HANDED, new Uint8Array(bytes));
    Module.ccall("qm_save_handed", null, ["string", "string"], [HANDED, name || "qm.dat"]);
  };
  // The game's "Import save" control asks for this; the chosen file goes to qmImportSave.
  Module.qmPickSave = function () {
    const input = document.createElement("input");
    input.type = "file";
    input.style.display = "none";
    document.body.appendChild(input);
    input.onchange = function () {
      const file = input.files[0];
      input.remove();
      if (file) file.arrayBuffer().then(function (b) { Module.qmImportSave(b, file.name); });
    };
    input.addEventListener("cancel", function () { input.remove(); });
    input.click();
  };

})();
