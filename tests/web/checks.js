// The checks of a test run: each says "ok  WHAT" or "FAIL WHAT: DETAIL" as
// it is made, and the run ends with their count, "N passed, M failed" (the
// line scripts/test.sh reads), its exit status 1 when any failed. A run
// that stops with an error counts one failure more.
'use strict';

async function runChecks(run) {
  let passed = 0, failed = 0;
  const check = (what, ok, detail = '') => {
    if (ok) ++passed; else ++failed;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${!ok && detail ? ': ' + detail : ''}`);
  };
  try {
    await run(check);
  } catch (e) {
    console.error(e);
    ++failed;
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

module.exports = {runChecks};
