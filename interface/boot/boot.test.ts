import { describe, expect, it } from 'vitest';
import { boot, type BootSteps } from './boot';
import type { InstallPlace } from '../updates/installPlace';
import { windowKind } from '../shell/windowKind';

const movePlace: InstallPlace = { should_move: true, place: 'elsewhere', version: '1.3.3', installed_version: null };

function recordingSteps(overrides: Partial<BootSteps> = {}) {
  const calls: string[] = [];
  const steps: BootSteps = {
    installPlace: async () => {
      calls.push('install_place');
      return { ...movePlace, should_move: false, place: 'applications' };
    },
    offerMove: async () => {
      calls.push('offer move');
    },
    openCatalog: async () => {
      calls.push('open catalog');
    },
    prepareSideWindow: () => calls.push('prepare side window'),
    renderRoot: (kind) => calls.push(`render ${kind.window} ${kind.window === 'side' ? kind.mode : ''}`.trim()),
    ...overrides,
  };
  return { steps, calls };
}

describe('boot', () => {
  it('asks for the install place in the main window only', async () => {
    const main = recordingSteps();
    await boot(windowKind(''), main.steps);
    expect(main.calls).toEqual(['install_place', 'open catalog', 'render main']);

    const side = recordingSteps();
    await boot(windowKind('?window=side&mode=fill'), side.steps);
    expect(side.calls).toEqual(['open catalog', 'prepare side window', 'render side fill']);
  });

  it('waits for the move offer to be dismissed before opening the catalogue', async () => {
    let dismiss = () => {};
    const { steps, calls } = recordingSteps({
      installPlace: async () => movePlace,
      offerMove: (place) => {
        calls.push(`offer move from ${place.place}`);
        return new Promise((resolve) => (dismiss = resolve));
      },
    });
    const booted = boot(windowKind(''), steps);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(calls).toEqual(['offer move from elsewhere']);
    dismiss();
    await booted;
    expect(calls).toEqual(['offer move from elsewhere', 'open catalog', 'render main']);
  });

  it('goes on when install_place fails or the catalogue does not open', async () => {
    const { steps, calls } = recordingSteps({
      installPlace: () => Promise.reject(new Error('Command install_place not found')),
      openCatalog: () => Promise.reject(new Error('database disk image is malformed')),
    });
    await boot(windowKind('?window=main'), steps);
    expect(calls).toEqual(['render main']);
  });
});
