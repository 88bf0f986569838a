// The browser shell answers only this launch's pages on loopback: anything
// without the token, from another host or origin, or outside the embedded
// files is refused.
import { request } from 'node:http';
import { describe, expect, it } from 'vitest';
import { bareHostSuite } from './support/hostSuite';

const suite = bareHostSuite();

function get(path: string, headers: Record<string, string> = {}): Promise<{ status: number; body: string; headers: Record<string, unknown> }> {
  const { hostname, port } = new URL(suite.host.origin);
  return new Promise((resolve, reject) => {
    const req = request({ hostname, port, path, headers, method: 'GET' }, (res) => {
      let body = '';
      res.on('data', (chunk) => (body += chunk));
      res.on('end', () => resolve({ status: res.statusCode ?? 0, body, headers: res.headers }));
    });
    req.on('error', reject);
    req.end();
  });
}

describe('browser shell guard', () => {
  it.each([
    ['no token', '/index.html', {}],
    ['a wrong token', '/index.html?token=0000', {}],
    ['a wrong cookie', '/index.html', { Cookie: 'quillmar_token=nope' }],
    ['a foreign Host', '/index.html?token=TOKEN', { Host: 'evil.example:80' }],
    ['localhost as Host', '/index.html?token=TOKEN', { Host: 'localhost:PORT' }],
    ['a foreign Origin', '/index.html?token=TOKEN', { Origin: 'http://evil.example' }],
    ['a WebSocket without the token', '/ipc', { Connection: 'Upgrade', Upgrade: 'websocket' }],
    ['media outside the scope', '/asset/%2Fetc%2Fpasswd?token=TOKEN', {}],
  ])('refuses %s', async (_name, path, headers) => {
    const filled = Object.fromEntries(
      Object.entries(headers).map(([k, v]) => [k, v.replace('PORT', new URL(suite.host.origin).port)]),
    );
    const answer = await get(path.replace('TOKEN', suite.host.token), filled);
    expect(answer.status).toBe(403);
  });

  it.each([
    ['a dot-dot segment', '/assets/../../etc/passwd'],
    ['an encoded dot-dot segment', '/%2e%2e/%2e%2e/etc/passwd'],
    ['an encoded slash and dots', '/assets%2F..%2F..%2Fetc%2Fpasswd'],
  ])('serves nothing for %s', async (_name, path) => {
    const answer = await get(`${path}?token=${suite.host.token}`);
    // libsoup itself answers 400 to a path that climbs above the root.
    expect([400, 403, 404]).toContain(answer.status);
    expect(answer.body).not.toContain('root:');
  });

  it('serves the page with the token, sets the cookie and then takes the cookie alone', async () => {
    const first = await get(`/?token=${suite.host.token}`);
    expect(first.status).toBe(200);
    expect(first.body).toContain('<div id="root">');
    const cookie = String(first.headers['set-cookie']);
    expect(cookie).toMatch(/quillmar_token=[0-9a-f]+; Path=\/; HttpOnly; SameSite=Strict/);
    expect(String(first.headers['content-security-policy'])).toBe(
      `default-src 'self'; script-src 'self'; worker-src 'self'; style-src 'self' 'unsafe-inline'; font-src 'self'; ` +
        `img-src 'self' data: ${suite.host.origin}; media-src 'self' ${suite.host.origin}; connect-src 'self' ${suite.host.origin}; ` +
        `object-src 'none'; frame-src 'none'; base-uri 'self'; form-action 'none'`,
    );
    const again = await get('/index.html', { Cookie: cookie.split(';')[0] });
    expect(again.status).toBe(200);
  });
});
