// The desktop shell: requests go up through the web view's script message
// handler; the host calls window.__quillmarDispatch with each message, and
// large answers wait on the page's own scheme.
import type { HostMessage, Transport } from './transport';

interface DesktopGlobals {
  __QUILLMAR__?: { label: string; mediaOrigin: string; mediaToken: string };
  __quillmarDispatch?: (message: HostMessage) => void;
  webkit?: { messageHandlers?: { ipc?: { postMessage(text: string): void } } };
}

function globals(): DesktopGlobals {
  return window as unknown as DesktopGlobals;
}

export function isDesktopShell(): boolean {
  return Boolean(globals().__QUILLMAR__ && globals().webkit?.messageHandlers?.ipc);
}

export function desktopTransport(): Transport {
  const g = globals();
  const config = g.__QUILLMAR__!;
  return {
    label: config.label,
    send(request) {
      g.webkit!.messageHandlers!.ipc!.postMessage(JSON.stringify(request));
    },
    onMessage(receive) {
      g.__quillmarDispatch = receive;
    },
    localFileAddress(path) {
      return `${config.mediaOrigin}/asset/${encodeURIComponent(path)}?token=${config.mediaToken}`;
    },
    bulkAddress(name) {
      return `${window.location.origin}/bulk/${name}`;
    },
  };
}
