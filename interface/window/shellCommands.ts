// The one object of actions that the key handler and the native menu call.
export interface ShellCommands {
  settings(): void;
  undo(): void;
  redo(): void;
  newTrack(): void;
  newList(): void;
  importFile(): void;
  addFolder(): void;
  linkFiles(): void;
  exportAll(): void;
  backupNow(): void;
  duplicate(): void;
  deleteTracks(): void;
  find(): void;
  columns(): void;
  inProgress(): void;
  insights(): void;
  fullCatalog(): void;
  duplicates(): void;
  toggleSidebar(): void;
  togglePanel(): void;
  togglePlayer(): void;
  focusWindow(): void;
  fillWindow(): void;
  zoomIn(): void;
  zoomOut(): void;
  zoomReset(): void;
  stageNext(): void;
  stagePrev(): void;
  cardUp(): void;
  cardDown(): void;
  website(): void;
}
