// The Fill card's releases of the track: their facts as paste targets, kinds
// as stored (the side window does not infer them from tracks).
import { translate } from '../i18n';
import { copyText, type ShowMessage } from '../kit/copyText';
import { FieldRow } from '../kit/FieldRow';
import { datedValue, formatDateShort } from '../format/partialDate';
import { releaseKindLabel } from '../releases/releaseKind';
import { sortReleases, type Release, type ReleaseLink } from '../store/catalog/releases';

export function FillReleases({ trackId, releases, links, toast }: { trackId: string; releases: readonly Release[]; links: readonly ReleaseLink[]; toast: ShowMessage }) {
  const own = new Map(links.filter((link) => link.trackId === trackId).map((link) => [link.releaseId, link]));
  const shown = sortReleases(releases.filter((release) => own.has(release.id)));
  if (shown.length === 0) return null;
  const row = (label: string, value: string | null | undefined) =>
    value ? (
      <FieldRow label={label} copyValue={value} onCopy={() => void copyText(value, label, toast)}>
        <span className="card-plain">{value}</span>
      </FieldRow>
    ) : null;
  return (
    <section className="kit-stack" aria-label={translate('Releases')}>
      {shown.map((release) => (
        <div key={release.id} className="side-release">
          <h2 className="kit-section-label" data-fill-keep="">
            {releaseKindLabel(release.kind)}
          </h2>
          {row(translate('Title'), release.title)}
          {row(translate('Release date'), formatDateShort(datedValue(release.releaseDate, release.datePrecision)))}
          {row('UPC', release.upc)}
          {row('ISRC', own.get(release.id)?.isrc)}
        </div>
      ))}
    </section>
  );
}
