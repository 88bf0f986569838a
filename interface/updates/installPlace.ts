// Where the running copy lives, and whether moving it is offered.

/** The answer of `install_place`. */
export interface InstallPlace {
  should_move: boolean;
  place: string;
  version: string;
  installed_version: string | null;
}
