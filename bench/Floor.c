/* The floor the whole run and the export are measured against: a statically linked C program
   that does the same work as directly as it can be done, in one pass, for the bench ledger
   alone. It reads the replies and the three ledger files, and writes what the program writes
   for them, byte for byte:

     tallymore_floor --printer FILE < REPLIES   the line-mode transcript of the bench's whole
                                                run (sign-on, options 2, 4, 5 and 9 with hard
                                                copies, then 10) on standard output and its
                                                printer bytes to FILE;
     tallymore_floor export --format hledger N  `tallymore export --format hledger N` on
                                                standard output.

   It knows the dialogue instead of following it: the replies give only the file number and
   today's date, the screen texts are written as they stand, the amounts are whole cents (the
   bench ledger holds no other kind) and the sums are doubles added in the program's order.
   The bench compares its bytes with the program's before it times either, so a floor that
   went wrong would show, not flatter anyone. */
#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Each record of the three files takes kRecord bytes. The arrays below are sized from the two
   counts, and kIndexes covers the account numbers 00 to 99, which serve directly as subscripts. */
enum { kRecord = 128, kMostJournal = 1000, kMostAccounts = 100, kIndexes = 100 };

/* ---- Files and output buffers -------------------------------------------------------------- */

static void Fail(const char* why) {
  fprintf(stderr, "tallymore_floor: %s\n", why);
  exit(1);
}

/* Reads up to `most` bytes of `path` into `to`; returns the count. */
static size_t ReadFile(const char* path, char* to, size_t most) {
  const int fd = open(path, O_RDONLY);
  if (fd < 0) Fail("cannot open a ledger file");
  size_t done = 0;
  for (;;) {
    /* A read may bring fewer bytes than asked for, so the loop goes on until the file ends or the
       room is used up. */
    const ssize_t n = read(fd, to + done, most - done);
    if (n <= 0) break;
    done += (size_t)n;
    if (done == most) break;
  }
  close(fd);
  return done;
}

static void WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) Fail("cannot write");
    bytes += n;
    size -= (size_t)n;
  }
}

/* An output channel: the screen's transcript (line ends "\n", trailing blanks dropped) or the
   printer's bytes (line ends "\r\n", every blank kept), with the column of the next character.
   A channel with a descriptor writes its bytes out at a line end once it holds kFlushAt of
   them; one without (a line being laid out) is only a buffer. */
enum { kChannelBytes = 1 << 16, kFlushAt = 1 << 15 };

typedef struct {
  char* bytes;
  size_t size;
  /* Where the current line begins in `bytes`; EndLine drops blanks back to here and no further. */
  size_t lineStart;
  /* Counted from 1, so an empty line stands at column 1. Each byte put counts as one column. */
  int column;
  int screen;
  /* -1 marks a channel that is only a buffer. */
  int fd;
} Channel;

static Channel Open(char* bytes, int screen, int fd) {
  Channel c = {bytes, 0, 0, 1, screen, fd};
  return c;
}

static void Flush(Channel* c) {
  WriteAll(c->fd, c->bytes, c->size);
  c->size = 0;
  c->lineStart = 0;
}

static void LineEnded(Channel* c) {
  c->lineStart = c->size;
  c->column = 1;
  /* Flushing happens only between lines, because EndLine may still take blanks off a line that is
     under way. Below kFlushAt at least 32768 bytes are free, and whatever is put between two line
     ends must fit in them. */
  if (c->fd >= 0 && c->size >= kFlushAt) Flush(c);
}

/* Does not check the room left. A line end inside the text counts as a column too, so text holding
   one must be followed by LineEnded, as Lines does. */
static void Put(Channel* c, const char* text, size_t n) {
  memcpy(c->bytes + c->size, text, n);
  c->size += n;
  c->column += (int)n;
}

static void PutS(Channel* c, const char* text) { Put(c, text, strlen(text)); }

/* Screen lines written as they stand, ending with a line end. */
static void Lines(Channel* c, const char* text) {
  PutS(c, text);
  LineEnded(c);
}

/* `n` must not be negative, since it is converted to an unsigned size. */
static void Blanks(Channel* c, int n) {
  memset(c->bytes + c->size, ' ', (size_t)n);
  c->size += (size_t)n;
  c->column += n;
}

static void EndLine(Channel* c) {
  /* A line of one blank therefore comes out empty on the screen but as a blank and a line end on
     the printer, which is what BlankLine relies on. */
  if (c->screen) {
    while (c->size > c->lineStart && c->bytes[c->size - 1] == ' ') --c->size;
    c->bytes[c->size++] = '\n';
  } else {
    c->bytes[c->size++] = '\r';
    c->bytes[c->size++] = '\n';
  }
  LineEnded(c);
}

static void TabTo(Channel* c, int n) {
  /* A column already passed is reached on a new line: from column 30, TabTo 27 ends the line and
     writes 26 blanks. At column n itself nothing is written. */
  if (c->column > n) {
    EndLine(c);
    Blanks(c, n - 1);
  } else {
    Blanks(c, n - c->column);
  }
}

static void Line(Channel* c, const char* text) {
  PutS(c, text);
  EndLine(c);
}

static void LineAt(Channel* c, int column, const char* text, size_t n) {
  TabTo(c, column);
  Put(c, text, n);
  EndLine(c);
}

static void BlankLine(Channel* c) { Line(c, " "); }

static void FormFeed(Channel* c) {
  Put(c, "\f\r\n", 3);
  LineEnded(c);
}

/* ---- Numbers --------------------------------------------------------------------------------- */

static const char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

/* Writes the digits of `n` (none for 0) backwards, ending just before `end`; returns where
   they start. */
static char* Digits(unsigned long long n, char* end) {
  /* Two digits at a time from the right: 12345 gives "45", then "23", then the single "1". What
     the loop leaves is 0 only if `n` was 0 to begin with, and the callers add a zero of their own
     where they want one. */
  while (n >= 100) {
    end -= 2;
    memcpy(end, kPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    end -= 2;
    memcpy(end, kPairs + 2 * n, 2);
  } else if (n > 0) {
    *--end = (char)('0' + n);
  }
  return end;
}

/* Writes `value` in a picture field of `before` places, a point and `decimals` (0 or 2) places:
   right-aligned, or a percent sign and the whole number when it does not fit. */
static void Field(Channel* c, double value, int before, int decimals) {
  const int negative = value < 0;
  /* Rounds the size of the value, so halves go away from zero. The sign is taken from the
     unrounded value, which is why -0.001 shows as "-0.00"; Shown exists to prevent that for
     totals. */
  unsigned long long units = (unsigned long long)(fabs(value) * (decimals ? 100 : 1) + 0.5);
  char body[40];
  char* end = body + sizeof body;
  char* at = end;
  if (decimals) {
    at -= 3;
    at[0] = '.';
    memcpy(at + 1, kPairs + 2 * (units % 100), 2);
    units /= 100;
  }
  /* Marks the end of the whole part, to count its digits. Without decimals it equals `end`. */
  const char* point = at;
  at = Digits(units, at);
  const int whole = (int)(point - at);
  /* With 6 places, -12.5 has 2 digits and a sign, so 3 are needed; "-12.50" gets 3 blanks in front
     to fill the 9 columns. 1234567 needs 7 and becomes "%1234567.00", wider than the field. */
  const int needed = whole + negative;
  if (whole == 0 && needed < before) *--at = '0';
  if (negative) *--at = '-';
  if (needed > before) {
    *--at = '%';
  } else {
    Blanks(c, before + (decimals ? 1 + decimals : 0) - (int)(end - at));
  }
  Put(c, at, (size_t)(end - at));
}

/* The text form of a double, as the program writes it: a blank or a minus, then at most 16
   significant digits in fixed notation, and the blank that follows a number. */
static void NumberText(Channel* c, double value) {
  char digits[32];
  /* One digit before the point and 15 after it make the 16 significant digits. 1234.5 becomes
     1.234500000000000e+03, so the point belongs after 3 + 1 = 4 digits. */
  snprintf(digits, sizeof digits, "%.15e", fabs(value));
  /* d.ddddddddddddddde+XX */
  char* e = strchr(digits, 'e');
  const int exponent = atoi(e + 1) + 1; /* digits before the point */
  char significant[17];
  int n = 0;
  for (char* d = digits; d < e; ++d) {
    if (*d != '.') significant[n++] = *d;
  }
  while (n > 1 && significant[n - 1] == '0') --n;
  char text[40];
  int size = 0;
  text[size++] = value < 0 ? '-' : ' ';
  /* Runs past the digits when the number is longer than they are: 100 keeps the single digit 1
     with exponent 3, and two zeros are filled in without a point. 1234.5 gets its point before the
     fifth digit. */
  for (int i = 0; i < n || i < exponent; ++i) {
    if (i == exponent) text[size++] = '.';
    text[size++] = i < n ? significant[i] : '0';
  }
  text[size++] = ' ';
  Put(c, text, (size_t)size);
}

/* ---- The ledger ------------------------------------------------------------------------------ */

typedef struct {
  const char* bytes; /* the record: date 8, description 20, amount 10, debit 2, credit 2 */
  int debit, credit; /* account indexes */
  double amount;
} Transaction;

typedef struct {
  const char* bytes; /* number 2, name 20, type 1 */
  /* The account number itself, not the place in accounts[]; the totals, the balances and firstOf
     are looked up by it. */
  int index;
} Account;

/* Transaction and Account point into these buffers, so the bytes must stay as read for as long as
   the tables are used. */
static char journalBytes[kMostJournal * kRecord];
static char accountBytes[kMostAccounts * kRecord];
static char companyBytes[kRecord];
static Transaction journal[kMostJournal];
static Account accounts[kMostAccounts];
static int transactions, accountCount;
/* The first two are summed by ReadLedger, which adds to them without clearing and so may run only
   once. `balance` is filled by IncomeStatement. */
static double debitTotal[kIndexes], creditTotal[kIndexes], balance[kIndexes];
/* The transactions that post to index k, in order: postings[firstOf[k]] up to firstOf[k + 1]. */
static int postings[2 * kMostJournal], firstOf[kIndexes + 1];
static char fileNumber[16], today[16];

/* Both characters must be digits, because the result is used as a subscript unchecked. */
static int TwoDigits(const char* text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

/* "1234.56" and blanks, in whole cents. */
static double Amount(const char* text) {
  /* "12.5" gathers 125 with one decimal and is scaled once to 1250; "12.05" gathers 1205 and needs
     no scaling. Dividing the whole number of cents once gives the double nearest to the amount. */
  long long cents = 0;
  int decimals = -1;
  for (int i = 0; i < 10 && text[i] != ' '; ++i) {
    if (text[i] == '.') {
      decimals = 0;
    } else {
      cents = cents * 10 + (text[i] - '0');
      if (decimals >= 0) ++decimals;
    }
  }
  for (; decimals < 2; ++decimals) cents *= 10;
  return (double)cents / 100;
}

static void ReadLedger(void) {
  char name[24];
  snprintf(name, sizeof name, "%s", fileNumber);
  /* The division drops an incomplete last record. The journal's file name is the bare file number,
     the accounts add A and the company N. */
  transactions = (int)(ReadFile(name, journalBytes, sizeof journalBytes) / kRecord);
  snprintf(name, sizeof name, "%sA", fileNumber);
  accountCount = (int)(ReadFile(name, accountBytes, sizeof accountBytes) / kRecord);
  snprintf(name, sizeof name, "%sN", fileNumber);
  if (ReadFile(name, companyBytes, sizeof companyBytes) != kRecord) Fail("no company record");
  for (int t = 0; t < transactions; ++t) {
    Transaction* e = &journal[t];
    e->bytes = journalBytes + t * kRecord;
    e->amount = Amount(e->bytes + 28);
    e->debit = TwoDigits(e->bytes + 38);
    e->credit = TwoDigits(e->bytes + 40);
    /* Summed in transaction order, because adding doubles in another order can change their last
       bits, and with them the printed bytes. */
    creditTotal[e->credit] += e->amount;
    debitTotal[e->debit] += e->amount;
  }
  /* A counting sort by account. The postings of index k are counted in next[k + 1], so that after
     the running sum next[k] is where k's postings start. */
  int next[kIndexes + 1] = {0};
  for (int t = 0; t < transactions; ++t) {
    ++next[journal[t].debit + 1];
    /* A transaction with the same account on both sides is counted once, and the placing loop
       below must make the same test or the ranges would overlap. */
    if (journal[t].credit != journal[t].debit) ++next[journal[t].credit + 1];
  }
  for (int k = 0; k < kIndexes; ++k) next[k + 1] += next[k];
  /* Saved before the placing loop, which moves each next[k] on to the end of its range. If
     transaction 0 debits 0 and credits 2, and transaction 1 does the reverse, firstOf begins 0, 2,
     2, 4 and postings 0, 1, 0, 1. */
  memcpy(firstOf, next, sizeof firstOf);
  for (int t = 0; t < transactions; ++t) {
    postings[next[journal[t].debit]++] = t;
    if (journal[t].credit != journal[t].debit) postings[next[journal[t].credit]++] = t;
  }
  for (int a = 0; a < accountCount; ++a) {
    accounts[a].bytes = accountBytes + a * kRecord;
    accounts[a].index = TwoDigits(accounts[a].bytes);
  }
}

/* ---- The whole run --------------------------------------------------------------------------- */

static const char kMenu[] =
    "MENU:        1 TO INPUT DATA\n"
    "             2 TO READ GENERAL JOURNAL\n"
    "             3 TO CORRECT GENERAL JOURNAL\n"
    "             4 TO LIST ACCOUNTS WITH ACTIVITIES\n"
    "             5 FOR ACCOUNTS SUMMARY\n"
    "             6 TO ESTABLISH CODE OF ACCOUNTS\n"
    "             7 TO LIST CODE OF ACCOUNTS\n"
    "             8 TO CHANGE OR ADD AN ACCOUNT\n"
    "             9 FOR INCOME STATEMENT AND BALANCE SHEET\n"
    "            10 TO EXIT\n";

static void Title(Channel* c, int companyColumn, int titleColumn, const char* title) {
  /* The name goes out as 40 stored bytes with its padding; the screen drops the trailing blanks
     and the printer keeps them. */
  LineAt(c, companyColumn, companyBytes, 40);
  LineAt(c, titleColumn, title, strlen(title));
}

static void JournalListing(Channel* s, Channel* p) {
  /* The transcript holds the replies as well as the questions, so the answers are part of the
     text. */
  Lines(s,
        "? 2\nSTARTING FROM FIRST ENTRY (Y OR N)      ? Y\n"
        "DO YOU WANT A HARD COPY (Y OR N)  (E=EXIT)Y\n");
  Title(s, 20, 23, "GENERAL JOURNAL");
  BlankLine(s);
  LineAt(s, 28, today, strlen(today));
  BlankLine(s);
  LineAt(p, 20, companyBytes, 40);
  BlankLine(p);
  LineAt(p, 23, "GENERAL JOURNAL", 15);
  BlankLine(p);
  LineAt(p, 8, today, strlen(today));
  BlankLine(p);
  LineAt(p, 8, "----------------------------------------------------------------", 64);
  LineAt(p, 8, "NUMBR   DATE    TRANSACTION            AMOUNT     DEBIT   CREDIT", 64);
  Line(s, "NUMBR   DATE    TRANSACTION            AMOUNT     DEBIT   CREDIT");
  char line[96];
  int onPage = 0;
  for (int t = 0; t < transactions; ++t) {
    const Transaction* e = &journal[t];
    /* The row is laid out once and copied to both channels. It takes 69 columns when the figures
       fit, and ends in blanks that only the printer keeps. */
    Channel l = Open(line, 0, -1);
    Field(&l, t + 1, 3, 0);
    Blanks(&l, 4);
    Put(&l, e->bytes, 8);
    Blanks(&l, 1);
    Put(&l, e->bytes + 8, 20);
    Blanks(&l, 1);
    Field(&l, e->amount, 6, 2);
    Blanks(&l, 5);
    Put(&l, e->bytes + 38, 2);
    Blanks(&l, 7);
    Put(&l, e->bytes + 40, 2);
    Blanks(&l, 7);
    /* The feed comes before the 50th row, and that row is not counted on its new page. The first
       page so holds 49 rows, and each full page after it 50: rows 50 to 99, then 100 to 149. */
    if (++onPage >= 50) {
      onPage = 0;
      FormFeed(p);
    }
    Blanks(p, 7);
    Put(p, line, l.size);
    EndLine(p);
    Put(s, line, l.size);
    EndLine(s);
  }
  FormFeed(p);
  Lines(s, "PRESS ENTER TO CONTINUE\n");
}

static void ActivityLine(Channel* c, int t, const Transaction* e, int debit) {
  Field(c, t + 1, 3, 0);
  Blanks(c, 5);
  Put(c, e->bytes, 8);
  Blanks(c, 2);
  Put(c, e->bytes + 8, 20);
  Blanks(c, 3);
  /* Moves a credit into its own column; with its wider field the amount ends 15 columns to the
     right of a debit. */
  if (!debit) Blanks(c, 14);
  Field(c, e->amount, debit ? 6 : 7, 2);
  Blanks(c, 5);
}

static void ActivityTotal(Channel* c, double debit, double credit) {
  const char* status = "CREDIT";
  /* The order of the tests matters: two tiny sums are also nearly equal, and would show as ZERO if
     that were asked first. The margin of 0.001 absorbs the rounding left by adding doubles. Debits
     of 100 and credits of 40 give 60.00 and DEBIT. */
  if (debit <= 0.05 && credit <= 0.05) {
    status = "NO ENTRY";
  } else if (fabs(debit - credit) <= 0.001) {
    status = "ZERO";
  } else if (debit - credit > 0) {
    status = "DEBIT";
  }
  TabTo(c, 22);
  PutS(c, "ACCOUNT TOTAL IS ");
  Field(c, fabs(debit - credit), 7, 2);
  Blanks(c, 3);
  Line(c, status);
}

static void AccountActivity(Channel* s, Channel* p) {
  static const char kRule[] = "---------------------------------------------------------------";
  Lines(s, kMenu);
  Lines(s, "? 4\nALL ACCOUNTS OR JUST ONE (A OR ENTER) ? A\nDO YOU WANT A HARD COPY? Y\n");
  Title(s, 20, 22, "ACCOUNT ACTIVITY");
  Title(p, 20, 22, "ACCOUNT ACTIVITY");
  for (int a = 0; a < accountCount; ++a) {
    const Account* account = &accounts[a];
    /* Holds 8 + 2 + 1 + 20 = 31 characters without a terminating zero, so it is written by length. */
    char header[40];
    memcpy(header, "ACCOUNT ", 8);
    memcpy(header + 8, account->bytes, 2);
    header[10] = ' ';
    memcpy(header + 11, account->bytes + 2, 20);
    LineAt(p, 8, kRule, sizeof kRule - 1);
    BlankLine(p);
    BlankLine(p);
    LineAt(p, 23, header, 31);
    BlankLine(p);
    Line(s, kRule);
    BlankLine(s);
    BlankLine(s);
    LineAt(s, 20, header, 31);
    BlankLine(s);
    Line(s, "  TN    DATE      DESCRIPTION               DEBIT        CREDIT");
    BlankLine(s);
    double debit = 0, credit = 0;
    const int k = account->index;
    /* Visits just this account's postings, in transaction order. An account without any has equal
       bounds, and its totals stay 0, which ActivityTotal reports as NO ENTRY. */
    for (int i = firstOf[k]; i < firstOf[k + 1]; ++i) {
      const int t = postings[i];
      const Transaction* e = &journal[t];
      /* A transaction with this account on both sides has one posting and counts as a debit alone. */
      const int isDebit = e->debit == account->index;
      if (isDebit) {
        debit += e->amount;
      } else {
        credit += e->amount;
      }
      char line[96];
      Channel l = Open(line, 0, -1);
      ActivityLine(&l, t, e, isDebit);
      Blanks(p, 7);
      Put(p, line, l.size);
      EndLine(p);
      Put(s, line, l.size);
      EndLine(s);
    }
    Line(s, "    ");
    BlankLine(s);
    ActivityTotal(s, debit, credit);
    BlankLine(p);
    ActivityTotal(p, debit, credit);
  }
  Lines(s, "PRESS ENTER TO CONTINUE\n");
  FormFeed(p);
}

static void SummaryLine(Channel* c, const Account* account) {
  const int k = account->index;
  /* Written as a number rather than as the two stored characters, so account 07 shows as " 7". */
  Field(c, k, 2, 0);
  Blanks(c, 9);
  Put(c, account->bytes + 2, 20);
  Field(c, debitTotal[k], 7, 2);
  Blanks(c, 3);
  Field(c, creditTotal[k], 7, 2);
  Blanks(c, 3);
  Field(c, debitTotal[k] - creditTotal[k], 7, 2);
  Blanks(c, 3);
  EndLine(c);
}

static void AccountsSummary(Channel* s, Channel* p) {
  static const char kHeading[] =
      "ACCT       NAME                     DEBIT       CREDIT  DEBIT - CREDIT";
  Lines(s, kMenu);
  Lines(s, "? 5\nDO YOU WANT A HARD COPY (Y OR N)? Y\n");
  Title(s, 20, 23, "ACCOUNTS SUMMARY");
  BlankLine(s);
  Line(s, kHeading);
  Title(p, 20, 23, "ACCOUNTS SUMMARY");
  Line(p, today);
  BlankLine(p);
  Line(p, kHeading);
  for (int a = 0; a < accountCount; ++a) {
    SummaryLine(s, &accounts[a]);
    SummaryLine(p, &accounts[a]);
  }
  Lines(s, "PRESS ENTER TO RETURN\n");
  FormFeed(p);
}

static void NameAndFigure(Channel* c, const Account* account, int column, double figure) {
  Put(c, account->bytes + 2, 20);
  TabTo(c, column);
  Field(c, figure, 6, 2);
  EndLine(c);
}

static void LabelAndFigure(Channel* c, int labelColumn, const char* label, double figure) {
  TabTo(c, labelColumn);
  PutS(c, label);
  TabTo(c, 27);
  Field(c, figure, 6, 2);
  EndLine(c);
}

/* The type follows the number (2 bytes) and the name (20 bytes), at offset 22. */
static int OfType(const Account* account, char type) { return account->bytes[22] == type; }

/* Summed by IncomeStatement and read again by BalanceSheet, which must therefore come after it. */
static double revenueTotal, expenseTotal;

static void IncomeStatement(Channel* s, Channel* p) {
  Lines(s, kMenu);
  Lines(s, "? 9\nDO YOU WANT A HARD COPY (Y OR N)? Y\n");
  Channel* both[2] = {s, p};
  for (int i = 0; i < 2; ++i) {
    Title(both[i], 20, 22, "INCOME STATEMENT");
    Line(both[i], today);
    Line(both[i], i == 0 ? "----------------------------------------------------------------------"
                         : "---------------------------------------------------------------------");
  }
  for (int a = 0; a < accountCount; ++a) {
    const int k = accounts[a].index;
    /* Set for each account before the test of its type, because the expenses below and the
       sections of the balance sheet read it too. */
    balance[k] = debitTotal[k] - creditTotal[k];
    if (!OfType(&accounts[a], 'R')) continue;
    /* Balances are debits less credits, so revenue is normally negative and is turned for display:
       credits of 500 and debits of 20 give a balance of -480, shown as 480.00 and added to the
       total as 480. */
    NameAndFigure(s, &accounts[a], 27, 0.0 - balance[k]);
    revenueTotal -= balance[k];
    NameAndFigure(p, &accounts[a], 27, 0.0 - balance[k]);
  }
  for (int i = 0; i < 2; ++i) {
    LineAt(both[i], 25, "-----------", 11);
    TabTo(both[i], 9);
    /* The label with its blank runs from column 9 to 23 and the figure follows at once, 3 columns
       to the left of those that LabelAndFigure places at 27. */
    PutS(both[i], "TOTAL REVENUES ");
    Field(both[i], revenueTotal, 6, 2);
    EndLine(both[i]);
    BlankLine(both[i]);
    Line(both[i], "EXPENSES");
  }
  for (int a = 0; a < accountCount; ++a) {
    if (!OfType(&accounts[a], 'E')) continue;
    const double b = balance[accounts[a].index];
    NameAndFigure(s, &accounts[a], 27, b);
    NameAndFigure(p, &accounts[a], 27, b);
    expenseTotal += b;
  }
  for (int i = 0; i < 2; ++i) {
    LineAt(both[i], 25, "-----------", 11);
    LabelAndFigure(both[i], 9, "TOTAL EXPENSES", expenseTotal);
    BlankLine(both[i]);
    LabelAndFigure(both[i], 8, "NET INCOME", revenueTotal - expenseTotal);
  }
  FormFeed(p);
  Lines(s, "PRESS ENTER TO CONTINUE\n");
}

/* A total that is only rounding residue, such as -0.001, would otherwise print with a minus sign
   in front of 0.00. */
static double Shown(double total) { return fabs(total) < 0.005 ? 0.0 : total; }

/* `turned` changes the sign of the rows shown and `totalTurned` that of the sum returned.
   Liabilities turn only their rows: a balance of -300 is shown as 300.00 but returned as -300.
   Capital turns both. */
static double Section(Channel* s, Channel* p, char type, int turned, int totalTurned) {
  double total = 0;
  for (int a = 0; a < accountCount; ++a) {
    if (!OfType(&accounts[a], type)) continue;
    const double b = balance[accounts[a].index];
    NameAndFigure(s, &accounts[a], 34, turned ? 0.0 - b : b);
    NameAndFigure(p, &accounts[a], 34, turned ? 0.0 - b : b);
    total = totalTurned ? total - b : total + b;
  }
  return total;
}

static void TotalLabel(Channel* c, const char* label) {
  LineAt(c, 34, "------------", 12);
  TabTo(c, 12);
  PutS(c, label);
  /* Leaves the channel at column 34, under the rule, where the caller writes its figure. */
  TabTo(c, 34);
}

static void BalanceSheet(Channel* s, Channel* p) {
  Channel* both[2] = {s, p};
  Title(s, 10, 10, "BALANCE SHEET");
  Line(s, today);
  Line(s, "-----------------------------------------------");
  Title(p, 20, 24, "BALANCE SHEET");
  Line(p, today);
  Line(p, "------------------------------------------------");
  for (int i = 0; i < 2; ++i) {
    LineAt(both[i], 8, "ASSETS", 6);
    BlankLine(both[i]);
  }
  const double assets = Section(s, p, 'A', 0, 0);
  for (int i = 0; i < 2; ++i) {
    TotalLabel(both[i], "TOTAL ASSETS");
    Field(both[i], Shown(assets), 6, 2);
    Blanks(both[i], 5);
    Field(both[i], Shown(assets), 6, 2);
    Blanks(both[i], 5);
    EndLine(both[i]);
    BlankLine(both[i]);
    const char* next = i == 0 ? "LIABILITIES AND CAPITAL" : "LIABILITIES";
    LineAt(both[i], 8, next, strlen(next));
    BlankLine(both[i]);
  }
  const double liabilities = Section(s, p, 'L', 1, 0);
  for (int i = 0; i < 2; ++i) {
    TotalLabel(both[i], "TOTAL LIABILITIES");
    Field(both[i], Shown(0.0 - liabilities), 6, 2);
    EndLine(both[i]);
    BlankLine(both[i]);
    LineAt(both[i], 8, "CAPITAL", 7);
    BlankLine(both[i]);
  }
  const double capital = Section(s, p, 'C', 1, 1);
  /* Keep the order of these operations; grouping revenue and expenses first could give a sum with
     other last bits. */
  const double totalCapital = capital - expenseTotal + revenueTotal;
  for (int i = 0; i < 2; ++i) {
    PutS(both[i], "NET INCOME TO RETAINED EARNINGS  ");
    /* Shows up to 16 significant digits, so the rounding residue of the sums can become visible
       here. This is where a changed order of additions would show first. */
    NumberText(both[i], revenueTotal - expenseTotal);
    EndLine(both[i]);
    TotalLabel(both[i], "TOTAL CAPITAL");
    Field(both[i], Shown(totalCapital), 6, 2);
    EndLine(both[i]);
    BlankLine(both[i]);
    PutS(both[i], "LIABILITIES PLUS CAPITAL");
    TabTo(both[i], 47);
    /* The liabilities total still has its debit-less-credit sign, so subtracting it adds: 700 -
       (-300) = 1000. */
    Field(both[i], Shown(totalCapital - liabilities), 7, 2);
    EndLine(both[i]);
  }
  FormFeed(p);
  Lines(s, "PRESS ENTER TO CONTINUE\n");
}

/* The replies: Enter, the file number, today's date, then the options' replies. */
static void ReadReplies(void) {
  static char replies[4096];
  /* One read takes all the replies that are used, so the file number and date must arrive in it.
     The last byte is kept for the terminator that strchr needs. */
  const ssize_t n = read(0, replies, sizeof replies - 1);
  if (n <= 0) Fail("no replies");
  replies[n] = '\0';
  /* Finds the end of the first reply, the Enter of the sign-on, which is skipped. */
  char* line = strchr(replies, '\n');
  if (line == NULL) Fail("no file number");
  char* end = strchr(++line, '\n');
  /* The text must be shorter than the array: its terminator is not copied but is a zero the static
     array started with. */
  if (end == NULL || end - line >= (long)sizeof fileNumber) Fail("no file number");
  memcpy(fileNumber, line, (size_t)(end - line));
  line = end + 1;
  end = strchr(line, '\n');
  if (end == NULL || end - line >= (long)sizeof today) Fail("no date");
  memcpy(today, line, (size_t)(end - line));
}

static int WholeRun(const char* printerPath) {
  /* The replies come first because they give the file number ReadLedger opens. */
  ReadReplies();
  ReadLedger();
  /* Opened after the ledger has been read, so a missing ledger file ends the run before an
     existing printer file is emptied. */
  const int fd = open(printerPath, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) Fail("cannot open the printer file");
  static char screenBytes[kChannelBytes], printerBytes[kChannelBytes];
  Channel s = Open(screenBytes, 1, 1);
  Channel p = Open(printerBytes, 0, fd);
  PutS(&s,
       "\n\n\n\n\n\n\n                 TALLYMORE, A COMPLETE GENERAL LEDGER SYSTEM\n\n\n\n"
       "                         (C) THE TALLYMORE DEVELOPERS\n"
       "                              VERSION 8-25-83\n\n\n\n\n"
       "                          PRESS ENTER TO CONTINUE\n\n"
       "WHAT IS FILE NUMBER? ");
  PutS(&s, fileNumber);
  PutS(&s, "\nENTER TODAY'S DATE  ");
  PutS(&s, today);
  /* Ends the date's line through Lines, so that the column count starts afresh before the screens
     that use TabTo. */
  Lines(&s, "\n");
  Lines(&s, kMenu);
  JournalListing(&s, &p);
  AccountActivity(&s, &p);
  AccountsSummary(&s, &p);
  IncomeStatement(&s, &p);
  BalanceSheet(&s, &p);
  Lines(&s, kMenu);
  Lines(&s, "? 10\n");
  /* Writes what has gathered since the last flush at a line end. */
  Flush(&p);
  close(fd);
  Flush(&s);
  return 0;
}

/* ---- The export ------------------------------------------------------------------------------ */

/* A stored text cleaned as the export cleans it: runs of blanks made one, none at either end. */
static size_t Cleaned(const char* stored, size_t width, char* to) {
  size_t n = 0;
  for (size_t i = 0; i < width; ++i) {
    /* Skips a blank at the start or after another blank, so "CASH   SALES  " becomes "CASH SALES "
       and only one blank is left to drop. The result has no terminating zero; callers use the
       length. */
    if (stored[i] == ' ' && (n == 0 || to[n - 1] == ' ')) continue;
    to[n++] = stored[i];
  }
  while (n > 0 && to[n - 1] == ' ') --n;
  return n;
}

/* An amount in two decimals ("-12.34", "0.00") at the end of `to`, which holds 32 bytes;
   returns where it starts. */
static char* Cents(double value, char* to) {
  const unsigned long long cents = (unsigned long long)(fabs(value) * 100 + 0.5);
  char* end = to + 32;
  char* at = end - 3;
  at[0] = '.';
  memcpy(at + 1, kPairs + 2 * (cents % 100), 2);
  at = Digits(cents / 100, at);
  /* Digits writes nothing for 0, so amounts below one unit get their zero here. */
  if (cents < 100) *--at = '0';
  /* The rounded cents are asked too, so -0.004 gives "0.00" without a sign, unlike Field. */
  if (value < 0 && cents) *--at = '-';
  return at;
}

static int Export(const char* number) {
  snprintf(fileNumber, sizeof fileNumber, "%s", number);
  ReadLedger();
  static const char* const kCategories[] = {"Assets", "Liabilities", "Equity", "Income",
                                            "Expenses"};
  /* Each letter stands at the position of its category in kCategories, so the two lists must keep
     the same order. */
  static const char kTypes[] = "ALCRE";
  char names[kIndexes][48];
  size_t nameSizes[kIndexes] = {0};
  size_t nameWidth = 0, amountWidth = 0;
  static char exportBytes[kChannelBytes];
  Channel o = Open(exportBytes, 0, 1);
  for (int a = 0; a < accountCount; ++a) {
    const int k = accounts[a].index;
    const char* type = strchr(kTypes, accounts[a].bytes[22]);
    if (type == NULL) Fail("an account of another type");
    /* The number loses its leading zero: account 05 becomes "Assets:5 PREPAID RENT". The longest
       name takes 15 + 20 bytes, within the 48. */
    size_t n = (size_t)sprintf(names[k], "%s:%d ", kCategories[type - kTypes], k);
    n += Cleaned(accounts[a].bytes + 2, 20, names[k] + n);
    nameSizes[k] = n;
    if (n > nameWidth) nameWidth = n;
  }
  char figure[32];
  for (int t = 0; t < transactions; ++t) {
    /* Measured with the minus sign, since each amount is written once as a debit and once negated
       as a credit, and the signed text is the longer one. */
    const size_t n = (size_t)(figure + sizeof figure - Cents(-journal[t].amount, figure));
    if (n > amountWidth) amountWidth = n;
  }
  const char* company = companyBytes;
  char cleaned[48];
  size_t n = Cleaned(company, 40, cleaned);
  PutS(&o, "; ");
  Put(&o, cleaned, n);
  /* Writes straight into the buffer and leaves the column behind, which does no harm because the
     export never tabs. */
  o.size +=
      (size_t)sprintf(o.bytes + o.size,
                      "\n; Ledger file %s: %d transactions in transaction-number order, "
                      "amounts rounded to cents.\n\ncommodity USD\n    format 1000.00 USD\n\n",
                      fileNumber, transactions);
  for (int a = 0; a < accountCount; ++a) {
    PutS(&o, "account ");
    Put(&o, names[accounts[a].index], nameSizes[accounts[a].index]);
    PutS(&o, "\n");
  }
  for (int t = 0; t < transactions; ++t) {
    const Transaction* e = &journal[t];
    const char* d = e->bytes;
    /* Turns the stored month, day and year around: "02/06/26" becomes "2026-02-06". The leading
       line end puts an empty line before each transaction, and the 13 bytes run up to the opening
       bracket. */
    char date[16] = {'\n', '2', '0', d[6], d[7], '-', d[0], d[1], '-', d[3], d[4], ' ', '('};
    /* Two-digit years from 70 to 99 belong to the 1900s. */
    if (d[6] >= '7') memcpy(date + 1, "19", 2);
    Put(&o, date, 13);
    char* number = Digits((unsigned long long)t + 1, figure + sizeof figure);
    Put(&o, number, (size_t)(figure + sizeof figure - number));
    Put(&o, ") ", 2);
    Put(&o, cleaned, Cleaned(d + 8, 20, cleaned));
    PutS(&o, "\n");
    for (int side = 0; side < 2; ++side) {
      const int k = side == 0 ? e->debit : e->credit;
      PutS(&o, "    ");
      Put(&o, names[k], nameSizes[k]);
      /* The credit is the same amount negated, so the two lines of a transaction add up to zero. */
      const char* f = Cents(side == 0 ? e->amount : -e->amount, figure);
      const size_t size = (size_t)(figure + sizeof figure - f);
      /* Aligns the right ends of the amounts, with at least two blanks after the name. With widths
         30 and 9, a name of 20 and a figure of 6 get 30 - 20 + 2 + 9 - 6 = 15 blanks. */
      Blanks(&o, (int)(nameWidth - nameSizes[k] + 2 + amountWidth - size));
      Put(&o, f, size);
      PutS(&o, " USD\n");
    }
    /* The only place where the export can flush before its end, so the heading and the account
       list must fit in the buffer together with the first transaction. */
    LineEnded(&o);
  }
  Flush(&o);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--printer") == 0) return WholeRun(argv[2]);
  if (argc == 5 && strcmp(argv[1], "export") == 0 && strcmp(argv[2], "--format") == 0 &&
      strcmp(argv[3], "hledger") == 0) {
    return Export(argv[4]);
  }
  fprintf(
      stderr,
      "usage: tallymore_floor --printer FILE < REPLIES | export --format hledger FILE_NUMBER\n");
  /* Wrong arguments give 2, while Fail exits with 1. */
  return 2;
}
