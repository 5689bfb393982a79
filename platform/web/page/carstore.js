// The page's files, kept in the browser's IndexedDB and shared by every tab
// of the page: one record a file, named by its path below the programs'
// current folder ("tarmaq/car00.car"). A write is done once its
// transaction has completed, and only then; every tab hears of each change
// and reads the store afresh, so no tab ever writes back what it holds.
//   list(prefix)        the files whose paths begin so: [{path, size}], sorted
//   read(path)          the bytes, or null where there is no such file
//   write(path, bytes)  kept when the promise resolves; rejects with words
//   remove(path)
//   commit(changes, other) a game's changes, all or none (below)
//   onChange(listener)  listener({paths}) after any tab changed the files;
//                       paths null: any file may have changed meanwhile
//   onFailure(listener) listener({path, message}) when a write or removal failed
//   refuse(path, why)   a write of a file the store does not keep, failed so
//   storage()           {persisted, usage, quota}, what the browser tells
//   isNewFile(name)     whether the name is a save's new file, never kept
//   knownEmpty()        whether it is known to hold no file, without opening it

// Where the page kept its files before it had this store: the database its
// programs' file system made of their folder, named after it.
const earlierDatabase = '/home/web';

// Whether two files' bytes are the same, either of them null for none.
export const sameBytes = (a, b) => a === b || (a !== null && b !== null && a.length === b.length &&
  a.every((byte, i) => byte === b[i]));

export class CarStore {
  constructor(name = 'pixwork-files') {
    this.name = name;
    this.opening = null;
    this.changeListeners = new Set();
    this.failureListeners = new Set();
    this.persisting = null;     // the browser's answer to the first write's request
    // Tells the other tabs; a channel does not hear its own messages.
    this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(name) : null;
    if (this.channel) this.channel.onmessage = (e) => this.changed(e.data.paths);
    // Asked before this page opens the database, which its first visit has
    // the browser make, slowly: whether there was nothing to open yet.
    this.changedSinceAsked = false;
    this.hadNoDatabase = typeof indexedDB !== 'undefined' && indexedDB && indexedDB.databases
      ? indexedDB.databases().then((all) => !all.some((d) => d.name === name || d.name === earlierDatabase),
        () => false)
      : Promise.resolve(false);
    // A page the browser froze or kept for going back heard nothing meanwhile.
    addEventListener('pageshow', (e) => { if (e.persisted) this.changed(null); });
    document.addEventListener('resume', () => this.changed(null));
  }

  // Whether a file name is one a save writes before it takes the file's own
  // name (".NAME.XXXXXX.carsave"): no file of the user's, never kept. Asked
  // of the store, which the programs' modules reach as well.
  isNewFile(name) { return name.startsWith('.') && name.endsWith('.carsave'); }

  // Why the store failed, in a user's words.
  static describe(error) {
    if (!error) return 'the browser\'s storage failed';
    if (error.name === 'QuotaExceededError') return 'the browser\'s storage for this page is full';
    if (error.name === 'NoIndexedDB') return error.message;
    return `the browser's storage failed (${error.name}: ${error.message})`;
  }

  // The database, opened once; a failed opening is tried again next time.
  database() {
    if (!this.opening) {
      this.opening = new Promise((resolve, reject) => {
        if (typeof indexedDB === 'undefined' || !indexedDB) {
          const e = new Error('this browser has no IndexedDB, where pages keep their files');
          e.name = 'NoIndexedDB';
          throw e;
        }
        const request = indexedDB.open(this.name, 1);
        let made = false;
        // A file's size apart from its bytes: a list reads no contents.
        request.onupgradeneeded = () => {
          made = true;
          request.result.createObjectStore('files');
          request.result.createObjectStore('contents');
        };
        request.onsuccess = async () => {
          const db = request.result;
          // A newer page in another tab may need the database changed; the
          // browser closes it itself when its storage failed. Either way
          // the next call opens it afresh.
          db.onversionchange = () => {
            db.close();
            this.opening = null;
          };
          db.onclose = () => { this.opening = null; };
          if (made) await this.takeOver(db).catch((e) => console.warn(`earlier files not taken over: ${e.message}`));
          resolve(db);
        };
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error('another tab holds an older version of the page open'));
      }).catch((error) => {
        this.opening = null;
        throw error;
      });
    }
    return this.opening;
  }

  // The files the page kept before it had this store, in the database its
  // programs' file system made of their folder, go into the store as it is
  // made; that database is left as it was.
  async takeOver(db) {
    const folder = earlierDatabase + '/';
    const old = await new Promise((resolve) => {
      const request = indexedDB.open(earlierDatabase);
      request.onupgradeneeded = () => request.transaction.abort();  // there was none: make none
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
    });
    if (!old) return;
    const found = [];
    if (old.objectStoreNames.contains('FILE_DATA')) {
      await new Promise((resolve, reject) => {
        const tx = old.transaction('FILE_DATA', 'readonly');
        tx.objectStore('FILE_DATA').openCursor().onsuccess = (e) => {
          const cursor = e.target.result;
          if (!cursor) return;
          const path = String(cursor.key), bytes = cursor.value && cursor.value.contents;
          const name = path.slice(folder.length);
          if (path.startsWith(folder) && bytes && !this.isNewFile(name.slice(name.lastIndexOf('/') + 1)))
            found.push([name, new Uint8Array(bytes)]);
          cursor.continue();
        };
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      });
    }
    old.close();
    if (!found.length) return;
    await new Promise((resolve, reject) => {
      const tx = db.transaction(['files', 'contents'], 'readwrite', {durability: 'strict'});
      for (const [name, bytes] of found) {
        tx.objectStore('files').put({size: bytes.length}, name);
        tx.objectStore('contents').put(bytes, name);
      }
      tx.oncomplete = resolve;
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }

  // Runs work(stores) in one transaction and answers its result once the
  // transaction has completed; a write is kept by then ('strict': on disk).
  // A connection the browser is closing takes no transaction: the work is
  // tried once more on a new one.
  async transaction(mode, work, again = true) {
    const db = await this.database();
    let tx;
    try {
      tx = db.transaction(['files', 'contents'], mode, {durability: 'strict'});
    } catch (error) {
      if (error.name !== 'InvalidStateError' || !again) throw error;
      if (this.opening) this.opening = null;
      return this.transaction(mode, work, false);
    }
    return new Promise((resolve, reject) => {
      let result;
      tx.oncomplete = () => resolve(result);
      tx.onabort = tx.onerror = () => reject(tx.error || new Error('the transaction was aborted'));
      try {
        result = work(tx.objectStore('files'), tx.objectStore('contents'));
      } catch (error) {
        tx.abort();
        reject(error);
      }
    });
  }

  async list(prefix = '') {
    const range = IDBKeyRange.bound(prefix, prefix + '\uffff');
    const entries = await this.transaction('readonly', (files) => {
      const found = [];
      files.openCursor(range).onsuccess = (e) => {
        const cursor = e.target.result;
        if (!cursor) return;
        found.push({path: cursor.key, size: cursor.value.size});
        cursor.continue();
      };
      return found;
    });
    return entries.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
  }

  async read(path) {
    const answer = {bytes: null};
    await this.transaction('readonly', (files, contents) => {
      contents.get(path).onsuccess = (e) => { answer.bytes = e.target.result ?? null; };
    });
    return answer.bytes;
  }

  write(path, bytes) {
    this.askToPersist();
    return this.change(path, (files, contents) => {
      files.put({size: bytes.length}, path);
      contents.put(bytes, path);
    });
  }

  remove(path) {
    return this.change(path, (files, contents) => {
      files.delete(path);
      contents.delete(path);
    });
  }

  // Changes made to copies of files (a game's, an upload's), in one
  // transaction: all of them kept, or none. Each change is {path, bytes,
  // was}: bytes null for a removal, was the bytes the copy was made of
  // (null for none). A file that the store no longer holds as it was, which
  // another tab changed meanwhile, is never written over nor removed: the
  // bytes go under the name other(path, taken) picks, taken the paths in
  // use, or nowhere where it picks null; the removal is dropped. Answers
  // [{path, as}] of each such file, as null for one not written.
  async commit(changes, other) {
    this.askToPersist();
    const renamed = [];
    const paths = new Set(changes.map((c) => c.path));
    try {
      await this.transaction('readwrite', (files, contents) => {
        const taken = new Set(), now = new Map();
        let reading = changes.length + 1;
        const read = () => { if (--reading === 0) apply(); };
        files.getAllKeys().onsuccess = (e) => {
          e.target.result.forEach((path) => taken.add(path));
          read();
        };
        for (const {path} of changes) {
          contents.get(path).onsuccess = (e) => {
            now.set(path, e.target.result ?? null);
            read();
          };
        }
        const apply = () => {
          for (const {path, bytes, was} of changes) {
            const asGiven = sameBytes(now.get(path), was);
            if (bytes === null) {
              if (!asGiven) continue;
              files.delete(path);
              contents.delete(path);
              continue;
            }
            let to = path;
            if (!asGiven) {
              to = other(path, taken);
              renamed.push({path, as: to});
              if (to === null) continue;
              paths.add(to);
            }
            taken.add(to);
            files.put({size: bytes.length}, to);
            contents.put(bytes, to);
          }
        };
      });
    } catch (error) {
      throw new Error(CarStore.describe(error));
    }
    this.told([...paths]);
    return renamed;
  }

  async change(path, work) {
    try {
      await this.transaction('readwrite', work);
    } catch (error) {
      const message = CarStore.describe(error);
      this.failureListeners.forEach((listener) => listener({path, message}));
      throw new Error(message);
    }
    this.told([path]);
  }

  // Every tab hears of the change, this one too.
  told(paths) {
    if (this.channel) this.channel.postMessage({paths});
    this.changed(paths);
  }

  // A file the store does not keep is refused as a failed write is: its
  // failure listeners hear why, and the promise rejects.
  refuse(path, why) {
    this.failureListeners.forEach((listener) => listener({path, message: why}));
    return Promise.reject(new Error(why));
  }

  // True when the browser had neither this store's database nor the one it
  // takes over as the page started, and no tab has changed a file since: a
  // folder read from the store then needs no wait for the database.
  async knownEmpty() {
    return await this.hadNoDatabase && !this.changedSinceAsked;
  }

  changed(paths) {
    this.changedSinceAsked = true;
    this.changeListeners.forEach((listener) => listener({paths}));
  }

  onChange(listener) {
    this.changeListeners.add(listener);
    return () => this.changeListeners.delete(listener);
  }

  onFailure(listener) {
    this.failureListeners.add(listener);
    return () => this.failureListeners.delete(listener);
  }

  // Asked at the first write: a browser may otherwise clear the store when
  // its disk runs short. The answer shows in storage().
  askToPersist() {
    if (this.persisting || !navigator.storage?.persist) return;
    this.persisting = navigator.storage.persist().catch(() => false);
  }

  async storage() {
    const s = navigator.storage;
    if (this.persisting) await this.persisting;
    const persisted = s?.persisted ? await s.persisted().catch(() => null) : null;
    const {usage = null, quota = null} = s?.estimate ? await s.estimate().catch(() => ({})) : {};
    return {persisted, usage, quota};
  }
}
