/*
 * Keeps one process-wide table from owner address to kind, byte count and label, behind a single
 * mutex held for each access. Track and Untrack edit the table; Bytes and Entries scan all of it
 * and pick out one kind, so their cost grows with the number of owners. ResidentKiB does not touch
 * the table and asks the kernel instead.
 */
#include "engine/core/memory_accounts.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace Engine {
namespace {

struct Account {
  MemoryAccounts::Kind kind;
  MemoryAccounts::Entry entry;
};

struct Ledger {
  std::mutex mutex;
  std::map<const void*, Account> accounts;
};

Ledger& TheLedger() {
  // Never destroyed: owners with static lifetime untrack themselves after main returns.
  static Ledger* ledger = new Ledger;
  return *ledger;
}

}  // namespace

void MemoryAccounts::Track(Kind kind, const void* owner, std::size_t bytes, std::string label) {
  Ledger& ledger = TheLedger();
  std::lock_guard lock(ledger.mutex);
  // Assignment replaces an existing entry whole, kind included, so an owner tracked twice is
  // counted once, with its latest size.
  ledger.accounts[owner] = {kind, {bytes, std::move(label)}};
}

void MemoryAccounts::Untrack(const void* owner) {
  Ledger& ledger = TheLedger();
  std::lock_guard lock(ledger.mutex);
  ledger.accounts.erase(owner);
}

std::size_t MemoryAccounts::Bytes(Kind kind) {
  Ledger& ledger = TheLedger();
  std::lock_guard lock(ledger.mutex);
  std::size_t total = 0;
  for (const auto& [owner, account] : ledger.accounts) {
    if (account.kind == kind) total += account.entry.bytes;
  }
  return total;
}

std::vector<MemoryAccounts::Entry> MemoryAccounts::Entries(Kind kind) {
  Ledger& ledger = TheLedger();
  std::lock_guard lock(ledger.mutex);
  // The result holds copies, so the caller can read it after the lock is released.
  std::vector<Entry> entries;
  for (const auto& [owner, account] : ledger.accounts) {
    if (account.kind == kind) entries.push_back(account.entry);
  }
  return entries;
}

long MemoryAccounts::ResidentKiB() {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return 0;
  long pages = 0, resident = 0;
  int read = std::fscanf(file, "%ld %ld", &pages, &resident);
  std::fclose(file);
  if (read != 2) return 0;
  // The second field of statm counts resident pages: with 4096-byte pages, 300 of them give 300 *
  // 4 = 1200 KiB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace Engine
