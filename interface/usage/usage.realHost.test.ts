// The usage helpers against the real host, which posts its reports to a
// stand-in usage service on 127.0.0.1.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openCatalogDb, type CatalogDb } from '../store/db/catalogDb';
import { createList } from '../store/catalog/lists';
import { addPlatform } from '../store/catalog/platforms';
import { createTrack } from '../store/tracks/tracks';
import { startRealHost, type RealHost } from '../testing/realHost';
import { cachedUsageConsent, setUsageConsentCache } from '../shell/consentCache';
import { getUsagePrefs, loadUsageBatch, newUsageInstallId, setUsageConsent } from './usageCommands';
import { recordUsageEvent } from '../shell/usageEvent';
import { trySendUsage } from './usageReport';

interface Received {
  contentType: string | undefined;
  body: string;
}

let host: RealHost;
let service: Server;
let status = 204;
const received: Received[] = [];
let db: CatalogDb;

beforeAll(async () => {
  service = createServer((request, response) => {
    let body = '';
    request.on('data', (chunk) => (body += chunk));
    request.on('end', () => {
      received.push({ contentType: request.headers['content-type'], body });
      response.writeHead(status).end();
    });
  });
  await new Promise<void>((resolve) => service.listen(0, '127.0.0.1', resolve));
  const { port } = service.address() as AddressInfo;
  host = await startRealHost({ env: { QUILLMAR_TEST_USAGE_SERVICE: `http://127.0.0.1:${port}` } });
  db = await openCatalogDb();
});

afterAll(async () => {
  await host?.stop();
  await new Promise((resolve) => service?.close(resolve));
});

/** Waits until the host has taken every recorded event (recordUsageEvent does not wait). */
async function settled(): Promise<void> {
  await getUsagePrefs();
}

describe('usage against the host', () => {
  it('keeps events pending until the answer, then sends them with the catalogue size only', async () => {
    const first = await getUsagePrefs();
    expect(first.consent).toBeNull();
    setUsageConsentCache(first);
    expect(await trySendUsage(db, '1.3.3')).toBe('off');

    const listId = await createList(db, 'My Secret List', null);
    await addPlatform(db, 'Secret Platform', 'default-group');
    await createTrack(db, { title: 'Secret Title', listId });
    recordUsageEvent('side_window', { mode: 'fill' });
    recordUsageEvent('side_window', { mode: 'fill' });
    recordUsageEvent('export_done');
    await settled();

    const yes = await setUsageConsent(true);
    setUsageConsentCache(yes);
    expect(yes.install_id).toMatch(/^[0-9a-f]{32}$/);
    expect(yes.queued).toBe(2);
    expect(await trySendUsage(db, '1.3.3')).toBe('sent');

    expect(received).toHaveLength(1);
    const [{ contentType, body }] = received;
    expect(contentType).toBe('text/plain');
    const report = JSON.parse(body);
    expect(Object.keys(report)).toEqual(['v', 'install', 'version', 'os', 'arch', 'snapshot', 'events']);
    expect(report).toMatchObject({ v: 1, install: yes.install_id, version: '1.3.3', os: 'linux' });
    expect(Object.keys(report.snapshot)).toEqual(['tracks', 'platforms', 'lists', 'days_used_7', 'setup_done']);
    expect(report.snapshot.tracks).toBe('1-75');
    expect(report.snapshot.setup_done).toBe(true);
    expect(report.events.map((e: { name: string; n: number }) => [e.name, e.n])).toEqual([
      ['side_window', 2],
      ['export_done', 1],
    ]);
    expect(body).not.toMatch(/Secret|pemdro|\.db|\//);

    const after = await getUsagePrefs();
    expect(after.queued).toBe(0);
    expect(after.last_sent).toBeGreaterThan(0);
    expect(await trySendUsage(db, '1.3.3')).toBe('not-due');
  });

  it('keeps the queue when the service refuses', async () => {
    recordUsageEvent('undo');
    await settled();
    status = 500;
    expect(await trySendUsage(db, '1.3.3', true)).toBe('failed');
    expect(await loadUsageBatch()).toHaveLength(1);
    status = 204;
    expect(await trySendUsage(db, '1.3.3', true)).toBe('sent');
    expect(await loadUsageBatch()).toHaveLength(0);
  });

  it('stops recording and sending after "Don’t send"', async () => {
    const renewed = await newUsageInstallId();
    expect(renewed.install_id).toMatch(/^[0-9a-f]{32}$/);
    const no = await setUsageConsent(false);
    expect(no).toMatchObject({ consent: false, install_id: null, last_sent: null, queued: 0 });
    expect(await trySendUsage(db, '1.3.3', true)).toBe('off');
    expect(cachedUsageConsent()).toBe(false);

    // Once the page has read a "no" it no longer calls the host at all.
    await setUsageConsent(true);
    setUsageConsentCache(no);
    recordUsageEvent('undo');
    await settled();
    expect(await loadUsageBatch()).toHaveLength(0);
    setUsageConsentCache(await getUsagePrefs());
    recordUsageEvent('undo');
    await settled();
    expect(await loadUsageBatch()).toHaveLength(1);
  });
});
