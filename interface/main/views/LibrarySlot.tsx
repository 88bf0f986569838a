// Where the Library view mounts; it reads the window through useMainWindow.
export function LibrarySlot() {
  return <div className="pq-view-empty" data-view="lib" />;
}
