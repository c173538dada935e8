#pragma once

namespace murex {

// A course category of the course list. The category that the list shows is a course
// version; the rest of this type belongs to song selection.
class CourseCategoryData {
public:
    using CategoryType = int;
};

}  // namespace murex
