// Measures the web build (figures, not tests): the time from loading the
// page to the launcher's first picture, the processor time of the idle page
// over 10 s (Chromium's task time), the size of each program; and, given a
// file name, saves a picture of the page for the README.
//   node tests/web/measure.js BUILD_WEB_FOLDER [PICTURE.png]
'use strict';
const fs = require('fs');
const path = require('path');
const {launch, serve, User} = require('./browser');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function idleTaskPercent(page, seconds) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await task();
  await sleep(seconds * 1000);
  return ((await task()) - before) / seconds * 100;
}

async function main() {
  const [folder = 'build/web', picture] = process.argv.slice(2);
  const server = await serve(folder);
  const origin = `http://127.0.0.1:${server.address().port}`;
  for (const program of ['hubdeck', 'pixwork']) {
    const size = ['js', 'wasm'].map((e) => fs.statSync(path.join(folder, `${program}.${e}`)).size);
    console.log(`${program}: ${size[0]} B script + ${size[1]} B wasm = ${size[0] + size[1]} B`);
  }
  const browser = await launch();
  const page = await browser.newPage();
  await page.goto(`${origin}/index.html`);
  await new User(page).settle();
  console.log(`first picture ${(await page.evaluate(() => host.firstPictureAt)).toFixed(0)} ms after navigation start`);
  await sleep(500);
  console.log(`idle page: ${(await idleTaskPercent(page, 10)).toFixed(2)} % of a core (task time over 10 s)`);
  if (picture) {
    await page.setViewport({width: 680, height: 540});
    const user = new User(page);
    await user.click(250, 260);          // "Pixwork"
    await user.settle();
    await user.click(70, 60);            // "New car"
    await user.click(20 + 18 * 12 + 9, 50);  // light red
    const cell = (i, j) => [20 + 17 * i + 8, 70 + 17 * j + 8];
    for (let j = 5; j <= 8; ++j) {
      const row = [];
      for (let i = 1; i <= 12; ++i) row.push(cell(i, j));
      await user.drag(row);
    }
    await user.move(500, 400);
    await user.settle();
    await page.screenshot({path: picture});
    console.log(`saved ${picture}`);
  }
  await browser.close();
  server.close();
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
