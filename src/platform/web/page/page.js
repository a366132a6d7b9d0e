// The page around the game: loading status, the browser's fullscreen (the button, and the
// game's own F10 carried out at the next key, click or touch, as browsers require a gesture),
// and the test hook window.kelmarTest once the game runs.
(function () {
  'use strict';
  var stage = document.getElementById('stage');
  var status = document.getElementById('status');
  var wanted = null;  // a fullscreen change the game asked for, waiting for a gesture

  function fullscreen(on) {
    if (on && !document.fullscreenElement && stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    } else if (!on && document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(function () {});
    }
  }
  function carryOut() {
    if (wanted === null) return;
    var on = wanted;
    wanted = null;
    fullscreen(on);
  }
  ['keyup', 'mouseup', 'touchend', 'click'].forEach(function (t) {
    window.addEventListener(t, carryOut, true);
  });
  document.getElementById('fullscreen').addEventListener('click', function (e) {
    e.stopPropagation();
    fullscreen(!document.fullscreenElement);
    document.getElementById('canvas').focus();
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (t) {
      status.textContent = t ? t.replace(/\(\d+\/\d+\)/, '') : '';
    },
    kelmarFullscreen: function (on) {
      if (!on) { wanted = null; fullscreen(false); } else wanted = true;
    },
    kelmarReady: function () {
      status.textContent = '';
      document.getElementById('canvas').focus();
      var M = window.Module;
      window.kelmarTest = {
        // A game field by the scenario language's names; null when there is none.
        query: function (name) {
          var p = M.ccall('kelmar_query', 'number', ['string'], [name]);
          return p ? M.UTF8ToString(p) : null;
        },
        // Runs a scenario script headless in the page (the game stops; reload to play again).
        scenario: function (text) {
          var r = M.ccall('kelmar_scenario', 'number', ['string'], [text]);
          var s = M.UTF8ToString(r).split('\n');
          var t = s[2].split(' ');
          return { ok: s[0] === 'ok', error: s[1], ms: +t[0], frames: +t[1],
                   printed: s.slice(3).join('\n') };
        },
        // The browser benchmark's flight (the game stops): { ok, frames, ms, distance, error }.
        bench: function (seconds) {
          var s = M.UTF8ToString(M.ccall('kelmar_bench', 'number', ['number'], [seconds || 50])).split('\n');
          var t = s[0].split(' ');
          return { ok: t[0] === 'ok', frames: +t[1], ms: +t[2], distance: +t[3], error: s[1] };
        },
        audioUnlocked: function () { return M.ccall('kelmar_audio_unlocked', 'number', [], []) === 1; },
        // Looping voices (music, the jetpack's hiss) playing on the browser's sound device.
        audioLoops: function () { return M.ccall('kelmar_audio_loops', 'number', [], []); },
        // True while a save is still being copied into the browser's database.
        storageBusy: function () { var s = M.kelmarStorage; return !s || s.syncing; },
        // A fullscreen change the game asked for, waiting for the next key, click or touch.
        fullscreenPending: function () { return wanted !== null; },
        storageWrites: function () { var s = M.kelmarStorage; return s ? s.writes : 0; }
      };
    }
  };
})();
