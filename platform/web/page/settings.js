// The page's remembered choices, in the browser's local storage: a page
// whose browser refuses it one (opened from a disk, say) keeps them for
// this visit only.
class Settings {
  constructor(storage) {
    this.storage = storage || null;
    this.kept = new Map();
  }
  get(key) {
    if (this.kept.has(key)) return this.kept.get(key);
    try {
      return this.storage ? this.storage.getItem(key) : null;
    } catch (e) {
      return null;
    }
  }
  set(key, value) {
    this.kept.set(key, value);
    try {
      if (this.storage) this.storage.setItem(key, value);
    } catch (e) { /* kept for this visit */ }
  }
  flag(key) { return this.get(key) === '1'; }
  setFlag(key, on) { this.set(key, on ? '1' : '0'); }
  // A check box that keeps its choice: it shows the remembered one, and each
  // change is remembered and then handed to changed(on).
  keepBox(box, key, changed) {
    box.checked = this.flag(key);
    box.addEventListener('change', () => {
      this.setFlag(key, box.checked);
      changed(box.checked);
    });
  }
}
