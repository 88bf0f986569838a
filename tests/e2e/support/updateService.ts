// A stand-in update service on 127.0.0.1 for the suites: one offer of 1.4.0
// whose archive, a bundle of the built program signed at test time with
// Debian's minisign (or a release the suite packaged), comes cut short or
// slowly in pieces.
import { execFileSync } from 'node:child_process';
import { chmodSync, copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer, type Server, type ServerResponse } from 'node:http';
import { arch } from 'node:os';
import { join } from 'node:path';
import { hostBinary } from '../../../interface/testing/spawnHost';

export const machine = arch() === 'x64' ? 'x86_64' : arch() === 'arm64' ? 'aarch64' : arch();

export type Download = 'cut' | 'slow';

export const NOTES = [
  'Faster folder scans and a calmer player.',
  '- Scans of large folders take half the time',
  '- The player keeps its place across versions',
  '- Exports keep the column order',
  '- Fewer prompts on start',
  '- Clearer backup names',
  '- Russian texts fixed in the import window',
  '- The side window remembers its mode',
].join('\n');

/** A bundle folder: a copy of the built program and its VERSION file. Answers the program's path. */
export function makeBundle(folder: string, version: string): string {
  mkdirSync(folder, { recursive: true });
  copyFileSync(hostBinary(), join(folder, 'quillmar'));
  chmodSync(join(folder, 'quillmar'), 0o755);
  writeFileSync(join(folder, 'VERSION'), `${version}\n`);
  return join(folder, 'quillmar');
}

function minisign(...args: string[]) {
  execFileSync('minisign', args, { stdio: 'ignore' });
}

export class UpdateService {
  private server: Server;
  download: Download = 'slow';
  checks: string[] = [];
  address = '';
  publicKey = '';
  private offer: Record<string, unknown> = {};
  private archive = Buffer.alloc(0);

  constructor(private readonly work: string) {
    this.server = createServer((request, response) => {
      const url = request.url ?? '';
      if (url.startsWith(`/update/linux/${machine}/1.3.3`)) {
        this.checks.push(url);
        response.writeHead(200, { 'Content-Type': 'application/json' });
        response.end(JSON.stringify(this.offer));
      } else if (typeof this.offer.url === 'string' && url === new URL(this.offer.url).pathname) {
        this.send(response);
      } else {
        response.writeHead(404).end();
      }
    });
  }

  /** Makes the key, the 1.4.0 bundle and its signed archive, and listens. */
  async start(): Promise<void> {
    const { work } = this;
    minisign('-G', '-W', '-f', '-p', join(work, 'maker.pub'), '-s', join(work, 'maker.key'));
    this.publicKey = readFileSync(join(work, 'maker.pub'), 'utf8');
    const build = join(work, 'build-1.4.0');
    makeBundle(build, '1.4.0');
    const archive = join(work, 'quillmar-1.4.0.tar.gz');
    execFileSync('tar', ['-czf', archive, '-C', build, '.']);
    minisign('-S', '-s', join(work, 'maker.key'), '-m', archive, '-x', `${archive}.sig`, '-t', 'quillmar 1.4.0');
    this.archive = readFileSync(archive);

    await new Promise<void>((resolve) => this.server.listen(0, '127.0.0.1', resolve));
    const bound = this.server.address();
    this.address = `http://127.0.0.1:${typeof bound === 'object' && bound ? bound.port : 0}`;
    this.offer = {
      version: '1.4.0',
      date: '2026-03-02T10:00:00Z',
      notes: NOTES,
      url: `${this.address}/files/quillmar-1.4.0.tar.gz`,
      signature: readFileSync(`${archive}.sig`, 'utf8'),
    };
  }

  /** Offers a packaged release: the service answer its packaging printed, and its archive. */
  offerRelease(answer: Record<string, unknown>, archive: string, publicKey: string): void {
    this.offer = answer;
    this.archive = readFileSync(archive);
    this.publicKey = publicKey;
  }

  /**
   * The program's environment entries that point it here, and its system
   * install folder into the work folder: a move must never reach the real /opt.
   */
  env(): Record<string, string> {
    return {
      QUILLMAR_TEST_UPDATE_SERVICE: this.address,
      QUILLMAR_TEST_UPDATE_KEY: this.publicKey,
      QUILLMAR_TEST_OPT_FOLDER: join(this.work, 'opt'),
    };
  }

  stop(): void {
    this.server.closeAllConnections();
    this.server.close();
  }

  private send(response: ServerResponse) {
    response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': this.archive.length });
    if (this.download === 'cut') {
      response.write(this.archive.subarray(0, 4096));
      setTimeout(() => response.destroy(), 100);
      return;
    }
    // Twelve pieces over about three seconds, so the progress can be seen.
    const piece = Math.ceil(this.archive.length / 12);
    let at = 0;
    const next = () => {
      response.write(this.archive.subarray(at, at + piece));
      at += piece;
      if (at >= this.archive.length) response.end();
      else setTimeout(next, 250);
    };
    next();
  }
}
