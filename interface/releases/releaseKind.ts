// A release's kind: picked by hand, or following its tracks.
import { translate } from '../i18n';
import type { Release, ReleaseKind, ReleaseLink } from '../store/catalog/releases';

export const RELEASE_KINDS: readonly ReleaseKind[] = ['album', 'ep', 'single', 'pack'];

/** The kind's label; an unknown kind shows as an album. */
export function releaseKindLabel(kind: string): string {
  switch (kind) {
    case 'ep':
      return translate('EP');
    case 'single':
      return translate('Single');
    case 'pack':
      return translate('Pack');
    default:
      return translate('Album');
  }
}

const ALBUM_TRACKS = 7;
const ALBUM_SECONDS = 1800;
const EP_TRACKS = 4;
const EP_TRACK_SECONDS = 600;

/**
 * The kind the tracks give: a track of unknown length counts as a track and adds nothing to the total; no
 * tracks keep the stored kind. Pack is never inferred.
 */
export function inferReleaseKind(stored: ReleaseKind, lengths: ReadonlyArray<number | null>): ReleaseKind {
  if (lengths.length === 0) return stored;
  const known = lengths.filter((length): length is number => length !== null && Number.isFinite(length));
  const total = known.reduce((sum, length) => sum + length, 0);
  if (lengths.length >= ALBUM_TRACKS || total >= ALBUM_SECONDS) return 'album';
  if (lengths.length >= EP_TRACKS || known.some((length) => length >= EP_TRACK_SECONDS)) return 'ep';
  return 'single';
}

/** The releases with the kind to show: a hand-picked kind stays, the others follow their tracks. */
export function withInferredReleaseKinds(
  releases: readonly Release[],
  links: readonly ReleaseLink[],
  lengthOf: (trackId: string) => number | null,
): Release[] {
  const lengths = new Map<string, Array<number | null>>();
  for (const link of links) {
    const list = lengths.get(link.releaseId);
    if (list) list.push(lengthOf(link.trackId));
    else lengths.set(link.releaseId, [lengthOf(link.trackId)]);
  }
  return releases.map((release) =>
    release.kindManual ? release : { ...release, kind: inferReleaseKind(release.kind, lengths.get(release.id) ?? []) },
  );
}
