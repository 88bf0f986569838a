// The two ways a catalogue leaves the app, shown atop the Backups tab and
// the Import & export tab: the route of this tab, and a way to the other.
import { translate } from '../i18n/translate';
import './backups.css';

export type CatalogRoute = 'backup' | 'spreadsheet';

export function CatalogRoutesNote({ here, onGo }: { here: CatalogRoute; onGo(route: CatalogRoute): void }) {
  const routes: ReadonlyArray<{ id: CatalogRoute; name: string; text: string; tab: string }> = [
    {
      id: 'backup',
      name: translate('Backup'),
      text: translate('The whole catalog in one file. Only quillmar can open it, and it is the only thing you can restore from.'),
      tab: translate('Backups'),
    },
    {
      id: 'spreadsheet',
      name: translate('Spreadsheet'),
      text: translate('A readable table of your tracks. Anything can open it, and part of the catalog stays behind.'),
      tab: translate('Import & export'),
    },
  ];
  return (
    <section className="backups-routes" aria-label={translate('The two ways a catalog leaves quillmar')}>
      <p className="backups-routes-lede">{translate('Your catalog leaves this app two ways, and only one of them is a backup.')}</p>
      <div className="backups-routes-list">
        {routes.map((route) => (
          <div key={route.id} className={`backups-route${route.id === here ? ' is-here' : ''}`}>
            <div className="backups-route-name">{route.name}</div>
            <p className="backups-route-text">{route.text}</p>
            {route.id === here ? (
              <span className="backups-route-here">{translate('On this tab')}</span>
            ) : (
              <button type="button" className="kit-link" onClick={() => onGo(route.id)}>
                {route.tab} →
              </button>
            )}
          </div>
        ))}
      </div>
    </section>
  );
}
