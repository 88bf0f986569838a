// A test page drawn inside the real program's web view: the program's own
// screen makes way for it, in the same page, with the page's connection to
// the host.
import type { PageBundle } from '../../e2e/support/pageBundle';
import { until, type DesktopApp } from './desktop';
import { call } from './pageBridge';

/** Answers the usage question, reloads, then replaces the page's content with the bundle's; waits for `ready` (a selector). */
export async function showInProgramPage(app: DesktopApp, bundle: PageBundle, ready: string): Promise<void> {
  // Answered once, the usage question stays away after a reload and cannot cover the page.
  const answer = await call(app.main, 'usage_set_consent', { on: false, installId: null });
  if (!('ok' in answer)) throw new Error(`the usage question was not answered: ${JSON.stringify(answer)}`);
  await app.main.execute('location.reload();');
  await until(
    'the program to load again',
    () => app.main.execute<boolean>(`return document.readyState === 'complete' && !!document.getElementById('root')?.firstChild;`),
    30000,
  );
  await app.main.execute(
    `const [styles] = arguments;
    const sheet = document.createElement('style');
    sheet.textContent = styles;
    document.head.append(sheet);
    const root = document.createElement('div');
    root.id = 'root';
    // The program's own dialogs live beside its root: they go too.
    document.body.replaceChildren(root);`,
    bundle.styles,
  );
  await app.main.execute(bundle.script);
  await until(ready, () => app.main.execute<boolean>(`return !!document.querySelector(arguments[0]);`, ready), 15000);
}
