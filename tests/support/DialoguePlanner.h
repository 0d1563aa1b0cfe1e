// DialoguePlanner writes random but well-formed scripts of operator replies for whole menu
// dialogues, one option at a time, and keeps the LedgerModel the ledger files will hold once
// the program has answered them, with every store the replies cause, in order. Replies that
// are refused on the way (too long, not a number, a wrong choice) are mixed in, and the
// planner follows the program's answer to each.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "storage/Records.h"
#include "support/LedgerModel.h"

namespace tallymore::testing {

// The record writes a dialogue makes, each confirmed on the screen by what follows it.
enum class StoreKind {
  Company,        // option 6's company name
  ChartAccount,   // an account confirmed in option 6
  Entry,          // a transaction confirmed in option 1 (journal record, then company record)
  Correction,     // a transaction rewritten by option 3
  AccountChange,  // an account changed or added by option 8
};

struct PlannedStore {
  StoreKind kind;
  long record;                         // record number written (company: 1)
  RecordBytes bytes;                   // the record written
  std::optional<RecordBytes> company;  // Entry: the company record written after it
  std::string description;             // Entry: the description typed
  std::size_t reply = 0;               // index of the reply that makes the program store it
};

class DialoguePlanner {
 public:
  struct Settings {
    bool hardCopies = true;        // whether hard-copy questions may be answered yes
    double strayAccounts = 0.1;    // share of entry accounts typed outside the chart
    double refusedReplies = 0.15;  // share of prompts first given a reply they refuse
  };

  DialoguePlanner(std::mt19937& rng, LedgerModel ledger, std::string todaysDate, Settings settings);

  // The sign-on: the wait, the file number and today's date.
  void SignOn(const std::string& fileNumber);

  // Each plans one menu choice and its whole dialogue, back to the menu.
  void EnterTransactions(int confirmed);  // option 1; some more are discarded on the way
  void ListJournal();                     // option 2
  void CorrectTransactions();             // option 3; needs CanCorrect()
  void ActivityReport();                  // option 4
  void AccountsSummary();                 // option 5
  // Option 6 with this chart, typed as given: numbers of at most 2 characters and names of at
  // most 20, neither of them "E", and types of the five letters.
  void EstablishChart(const std::string& company, const std::vector<AccountRecord>& chart);
  void ListChart();       // option 7
  void ChangeAccounts();  // option 8
  void Statements();      // option 9
  void WrongChoice();     // a choice the menu refuses
  void Exit();            // option 10

  // Whether option 3 has a transaction it accepts.
  bool CanCorrect() const { return Correctable() > 0; }

  const std::vector<std::string>& replies() const { return replies_; }
  const std::vector<PlannedStore>& stores() const { return stores_; }
  const LedgerModel& ledger() const { return ledger_; }
  const std::string& todaysDate() const { return todaysDate_; }

  // Random texts of the kinds the dialogues take: no comma, no quote, no blank at either
  // end, never "E".
  std::string Text(std::size_t minLength, std::size_t maxLength);
  std::string Amount();
  std::string Date();

 private:
  void Reply(std::string reply) { replies_.push_back(std::move(reply)); }
  // Records a store made on the last reply.
  void Stored(StoreKind kind, long record, const RecordBytes& bytes,
              std::optional<RecordBytes> company = std::nullopt, std::string description = "");
  void Choice(int option);
  bool Chance(double p);
  int Below(int n);  // 0 .. n-1
  const std::string& Pick(const std::vector<std::string>& from);
  std::string HardCopyReply(const std::vector<std::string>& copies,
                            const std::vector<std::string>& none);
  std::string EntryAccount();
  std::string AccountNumber();  // 0 to 2 characters, as option 6 takes them
  // A reply for a field of `width` characters: when `reply` is longer (and not "*"), it is
  // planned as refused and what follows is its start, without the blanks a reply loses.
  std::string Fitting(std::string reply, std::size_t width);
  long Correctable() const;  // the highest transaction option 3 accepts
  void EntryDate();

  std::mt19937& rng_;
  LedgerModel ledger_;
  std::string todaysDate_;
  Settings settings_;
  std::vector<std::string> replies_;
  std::vector<PlannedStore> stores_;
};

}  // namespace tallymore::testing
