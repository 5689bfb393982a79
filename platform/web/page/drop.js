// Files dragged onto the page from the system: while they are over it the
// page shows where they go; dropped anywhere on it, they are handed on as
// the uploads would take them, or to the program when dropped on its
// picture.
export class DropTarget {
  // onDrop(files, onPicture) takes what was dropped, onPicture whether on
  // the picture's frame.
  constructor(frame, onDrop) {
    let over = 0;  // the elements the drag is inside of, each told apart
    const withFiles = (e) => e.dataTransfer && [...e.dataTransfer.types].includes('Files');
    const showing = (on) => document.body.classList.toggle('dropping', on);
    addEventListener('dragenter', (e) => {
      if (!withFiles(e)) return;
      e.preventDefault();
      ++over;
      showing(true);
    });
    addEventListener('dragover', (e) => {
      if (!withFiles(e)) return;
      e.preventDefault();
      e.dataTransfer.dropEffect = 'copy';
    });
    addEventListener('dragleave', (e) => {
      if (!withFiles(e) || --over > 0) return;
      over = 0;
      showing(false);
    });
    addEventListener('drop', (e) => {
      if (!withFiles(e)) return;
      e.preventDefault();
      over = 0;
      showing(false);
      onDrop([...e.dataTransfer.files], frame.contains(e.target));
    });
  }
}
