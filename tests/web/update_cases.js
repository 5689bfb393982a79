// A new build reaches a page that keeps the old one offline: fetched in the
// background at one visit, taken whole at the next, the old cache gone.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {served, buildFolder, User, colourAt} = require('./browser');
const {at, swatch, cell, desktop, menuButton} = require('./spots');

// The next build in a copy of the build, as web.sh would write it: one
// script of it marks the page it runs in (window[mark] = 'second'), its
// files in a folder of another name, which the pages name, and the folder
// of the build before gone; its service worker names a new cache.
function nextBuild(folder, script, mark) {
  const before = path.basename(buildFolder(folder)), next = 'next00000000';
  fs.renameSync(path.join(folder, before), path.join(folder, next));
  fs.appendFileSync(path.join(folder, next, script), `\nwindow.${mark} = "second";\n`);
  for (const file of ['index.html', 'pixwork.html', 'sw.js']) {
    const named = path.join(folder, file);
    fs.writeFileSync(named, fs.readFileSync(named, 'utf8').replaceAll(`${before}/`, `${next}/`)
      .replace(/cache: 'pixwork-[0-9a-f]+'/, "cache: 'pixwork-second'"));
  }
}
const newBuild = (folder) => nextBuild(folder, 'app.js', 'buildMark');

// A copy of the build served on a port of its own, for a test that changes
// it as a new build would; stop() ends the serving and removes the copy.
async function servedCopy(webFolder) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'web-build-'));
  fs.cpSync(webFolder, folder, {recursive: true});
  const site = await served(folder);
  return {folder, site, stop: () => {
    site.stop();
    fs.rmSync(folder, {recursive: true, force: true});
  }};
}

async function newBuildTaken(browser, webFolder, check) {
  const {folder, site, stop} = await servedCopy(webFolder);
  const page = await browser.newPage();
  const user = new User(page);
  try {
    await page.goto(`${site.origin}/index.html`);
    await user.settle();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await user.settle();
    const first = await page.evaluate(async () => ({controlled: !!navigator.serviceWorker.controller,
      mark: window.buildMark || null, caches: await caches.keys()}));

    newBuild(folder);
    await page.reload();
    await user.settle();
    const meanwhile = await page.evaluate(() => window.buildMark || null);
    // The new worker has come and waits for the next visit.
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
      {timeout: 10000, polling: 200});
    // The next visit, in a new tab once the old one is closed (a page the
    // browser keeps for going back still holds the old build).
    const address = page.url();
    await page.close();
    const next = await browser.newPage();
    await next.goto(address);
    await next.waitForFunction(() => window.buildMark === 'second', {timeout: 10000}).catch(() => {});
    await new User(next).settle();
    const after = await next.evaluate(async () => ({mark: window.buildMark || null, caches: await caches.keys(),
      menu: (await import(document.querySelector('script[type=module]').src)).host.running.length === 1}));
    await next.close();
    check('a new build is fetched at one visit and taken whole at the next, the old cache gone',
      first.controlled && first.mark === null && first.caches.length === 1 && first.caches[0] !== 'pixwork-second' &&
      meanwhile === null && after.mark === 'second' && after.menu &&
      JSON.stringify(after.caches) === '["pixwork-second"]', JSON.stringify({first, meanwhile, after}));
  } finally {
    if (!page.isClosed()) await page.close();
    stop();
  }
}

// A new build while other tabs are open: none of them starts again by
// itself, least of all one with a drawing not yet saved; a tab that finds
// the new build waiting says it starts at a reload.
async function newBuildKeepsUnsaved(browser, webFolder, check) {
  const {folder, site, stop} = await servedCopy(webFolder);
  const tabs = [];
  const tab = async (file) => {
    const page = await browser.newPage();
    page.on('dialog', (d) => d.dismiss());
    tabs.push(page);
    await page.goto(`${site.origin}/${file}`);
    await new User(page).settle();
    return page;
  };
  try {
    const drawing = await tab('pixwork.html');
    await drawing.evaluate(() => navigator.serviceWorker.ready);
    await drawing.reload();
    const user = new User(drawing);
    await user.settle();
    await drawing.evaluate(() => { window.first = true; });
    await user.click(...at.newCar);
    await user.click(...swatch(4));
    await user.click(...cell(7, 7));

    newBuild(folder);
    const second = await tab('index.html');
    await second.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
      {timeout: 10000, polling: 200});
    const third = await tab('index.html');
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const said = await second.evaluate(() => /A new version is ready: it starts when you reload/.test(
      document.getElementById('note').textContent));
    await drawing.bringToFront();
    await user.move(...desktop.besideEditor);
    const screen = await user.screen();
    const kept = await drawing.evaluate(() => window.first === true && !window.buildMark);
    const marks = await Promise.all([second, third].map((p) => p.evaluate(() => window.buildMark || null)));
    check('a new build with other tabs open starts in none of them, the unsaved drawing stays; a tab says it waits',
      kept && colourAt(screen, ...cell(7, 7)) === 4 && said && marks.every((m) => m === null),
      JSON.stringify({kept, said, marks}));
  } finally {
    for (const page of tabs) if (!page.isClosed()) await page.close();
    stop();
  }
}

// A first visit, with no offline copy yet, while the server gets a new
// build: the launcher of one build never starts the editor of the next.
async function oneBuildAPage(browser, webFolder, check) {
  const {folder, site, stop} = await servedCopy(webFolder);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    // The service worker would answer from its copy of the first build.
    await page.evaluateOnNewDocument(() => {
      navigator.serviceWorker.register = () => new Promise(() => {});
    });
    const user = new User(page);
    await page.goto(`${site.origin}/index.html`);
    await user.settle();
    nextBuild(folder, 'pixwork.js', 'editorMark');
    await user.click(...menuButton(1));
    await page.waitForFunction(async () =>
      (await import(document.querySelector('script[type=module]').src)).host.running.length !== 1 ||
      document.getElementById('screen').hidden, {timeout: 5000}).catch(() => {});
    const seen = await page.evaluate(async () => ({mark: window.editorMark || null,
      running: (await import(document.querySelector('script[type=module]').src)).host.running.length,
      note: document.getElementById('note').textContent}));
    check('a page of one build never runs a program of the next that the server got meanwhile',
      seen.mark === null, JSON.stringify({seen, errors}));
  } finally {
    await page.close();
    stop();
  }
}

// A first visit or a hard reload, which no cache answers, while the server
// gets a new build between the page's HTML and the scripts it names: none
// of the next build's runs with it; the page says to reload.
async function oneBuildEveryFile(browser, webFolder, check) {
  const {folder, site, stop} = await servedCopy(webFolder);
  const page = await browser.newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      navigator.serviceWorker.register = () => new Promise(() => {});
    });
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (!request.url().endsWith('/index.html')) return request.continue();
      const html = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
      nextBuild(folder, 'app.js', 'buildMark');
      request.respond({status: 200, contentType: 'text/html', body: html});
    });
    await page.goto(`${site.origin}/index.html`);
    const said = await page.waitForFunction(() => document.getElementById('note').textContent, {timeout: 5000})
      .then((h) => h.jsonValue(), () => '');
    const mark = await page.evaluate(() => window.buildMark || null);
    check('a page whose server got a new build while it loaded runs nothing of the new one and says to reload',
      mark === null && /could not be loaded .*reload the page/.test(said), JSON.stringify({mark, said}));
  } finally {
    await page.close();
    stop();
  }
}

module.exports = {newBuildTaken, newBuildKeepsUnsaved, oneBuildAPage, oneBuildEveryFile};
