#pragma once
// The kernel object interfaces that events and references name before their classes exist.
// Each is defined in its own header; code that only passes pointers needs no more than this.

class IKTObject;
class IKTTask;
class IKTResource;
class IKTLink;
class IKTAssignment;
class IKTCalendarMS;
class IKTProject;
class IKTTreeItem;

// The kernel stores any 32-bit value as a link type, so the enumeration has a fixed int base;
// its enumerators are defined with the link.
enum EKTLinkType : int;
