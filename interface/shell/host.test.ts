// The host bridge from the interface's side: ordered channel delivery, and
// commands and events against the real host through the Node transport.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { callCommand, emitEventTo, listenEvent, ProgressChannel } from './host';
import { startRealHost, type RealHost } from '../testing/realHost';

describe('ProgressChannel', () => {
  it('hands messages over in number order, holding early ones', () => {
    const seen: string[] = [];
    const channel = new ProgressChannel<string>((message) => seen.push(message));
    channel.receive(2, 'c');
    channel.receive(0, 'a');
    expect(seen).toEqual(['a']);
    channel.receiveEnd(4);
    channel.receive(3, 'd');
    channel.receive(1, 'b');
    expect(seen).toEqual(['a', 'b', 'c', 'd']);
  });

  it('travels as the text that names it', () => {
    const channel = new ProgressChannel(() => {});
    expect(JSON.parse(JSON.stringify({ onEvent: channel }))).toEqual({ onEvent: channel.id });
  });
});

describe('against the real host', () => {
  let host: RealHost;

  beforeAll(async () => {
    host = await startRealHost();
  });

  afterAll(async () => {
    await host.stop();
  });

  it('settles a command with its result or its error text', async () => {
    await expect(callCommand('plugin:app|name')).resolves.toBe('Quillmar');
    await expect(callCommand('ui_log', {})).rejects.toBe(
      'invalid args `level` for command `ui_log`: command ui_log missing required key level',
    );
  });

  it('delivers an event only to listeners of its label', async () => {
    const seenHere: unknown[] = [];
    const unlisten = await listenEvent('side:data', (event) => seenHere.push(event.payload), { target: 'side' });
    await emitEventTo('main', 'side:data', { to: 'main' });
    const arrived = new Promise((resolve) => {
      void listenEvent('side:data', (event) => resolve(event.payload), { once: true });
    });
    await emitEventTo('main', 'side:data', { to: 'main again' });
    await expect(arrived).resolves.toEqual({ to: 'main again' });
    expect(seenHere).toEqual([]);
    unlisten();
  });
});
