// Served over http (or https), the page registers its offline worker
// (ondaviva-offline.js, which web/build.sh writes beside it with the
// manifest that makes it installable), so that it opens again without a
// network. From a disk, or served without the worker beside it, nothing
// changes: the page is one file that works on its own.
const OFFLINE_WORKER = 'ondaviva-offline.js';

function keepOffline(window) {
  const workers = window.navigator.serviceWorker;
  if (!workers || !window.isSecureContext || !/^https?:$/.test(window.location.protocol)) return;
  workers.register(OFFLINE_WORKER).catch(() => { /* no worker beside the page */ });
}
