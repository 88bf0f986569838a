// A component whose script loads the first time it is shown, or sooner when
// `preload` is called: the parts of a window its first screen does not show
// stay out of the page's first script. It shows nothing while it loads.
import { lazy, Suspense, type ComponentType } from 'react';

export interface LaterComponent<P extends object> {
  (props: P): JSX.Element;
  /** Starts loading the script; a load that failed is tried again when shown. */
  preload(): void;
}

export function later<P extends object>(load: () => Promise<ComponentType<P>>): LaterComponent<P> {
  let loading: Promise<{ default: ComponentType<P> }> | null = null;
  const start = () =>
    (loading ??= load().then(
      (component) => ({ default: component }),
      (error: unknown) => {
        loading = null;
        throw error;
      },
    ));
  const Lazy = lazy(start) as unknown as ComponentType<P>;
  const Later = (props: P) => (
    <Suspense fallback={null}>
      <Lazy {...props} />
    </Suspense>
  );
  Later.preload = () => void start().catch(() => undefined);
  return Later;
}
