// For Vitest suites that need the real host: starts it in browser mode with a
// temporary home and points callCommand and the rest of shell/host at it.
import { failPendingRequests, installTransport } from '../shell/host';
import { nodeTransport } from './nodeTransport';
import type { Transport } from '../shell/transport/transport';
import { spawnHost, type SpawnedHost } from './spawnHost';

export interface RealHost extends SpawnedHost {
  /** A further connection as another window (e.g. "side"), not installed. */
  connect(label: string): Transport;
}

export async function startRealHost(
  options: { home?: string; label?: string; env?: Record<string, string> } = {},
): Promise<RealHost> {
  const host = await spawnHost(options);
  installTransport(nodeTransport(host.origin, host.token, options.label ?? 'main', failPendingRequests));
  return {
    ...host,
    // Its requests are the caller's own, not shell/host's, so losing it fails none of those.
    connect: (label) => nodeTransport(host.origin, host.token, label, () => {}),
  };
}
