/*
 * Supplies the fixed list of forty names that BotFilling draws from at random; a repeated name
 * such as Rahul or Arjun simply fills two entries of the draw.
 */
#include "app/contest/rooms/BotNames.h"

namespace contest {

std::vector<std::string> DefaultBotNames() {
  return {"Aarav", "Vivaan", "Aditya", "Vihaan", "Arjun", "Sai",    "Reyansh", "Ayaan",  "Krishna", "Ishaan",
          "Rohan", "Kabir",  "Anaya",  "Diya",   "Priya", "Riya",   "Sara",    "Meera",  "Kavya",   "Neha",
          "Rahul", "Amit",   "Suresh", "Pooja",  "Anjali", "Rahul", "Vikram",  "Deepak", "Sneha",   "Karan",
          "Nikhil", "Manish", "Sanjay", "Asha",  "Ravi",  "Gita",   "Arjun",   "Tara",   "Mohan",   "Sita"};
}

}  // namespace contest
