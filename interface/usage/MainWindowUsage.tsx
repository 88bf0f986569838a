// The main window's part in usage statistics: it notes the start, runs the
// daily report and asks the consent question once the catalogue is open and
// no setup or update dialog holds the turn.
import { useEffect, useState } from 'react';
import type { ModalTurn } from '../window/modalTurn';
import { callCommand } from '../shell/host';
import { openCatalogDb } from '../store/db/catalogDb';
import { setUsageConsentCache } from '../shell/consentCache';
import { shouldAskUsageConsent } from './consentQuestion';
import { UsageConsentDialog } from './UsageConsentDialog';
import { getUsagePrefs } from './usageCommands';
import { startUsageReporting } from './usageReport';

export function MainWindowUsage({ turn }: { turn: ModalTurn }) {
  const [asking, setAsking] = useState(false);
  const { holder, claim, release } = turn;

  useEffect(() => {
    let stopReporting = () => {};
    let gone = false;
    (async () => {
      const [db, version] = await Promise.all([openCatalogDb(), callCommand<string>('plugin:app|version')]);
      if (gone) return;
      stopReporting = startUsageReporting(db, version);
      const view = await getUsagePrefs();
      setUsageConsentCache(view);
      if (!gone && shouldAskUsageConsent(view)) setAsking(true);
    })().catch((error: unknown) => console.warn('usage:', error));
    return () => {
      gone = true;
      stopReporting();
    };
  }, []);

  useEffect(() => {
    if (asking && holder === null) claim('consent');
  }, [asking, holder, claim]);

  if (!asking || holder !== 'consent') return null;
  const done = () => {
    setAsking(false);
    release('consent');
  };
  return <UsageConsentDialog onDone={done} />;
}
